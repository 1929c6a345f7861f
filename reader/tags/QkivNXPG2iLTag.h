#pragma once

#include "QkivGen2Tag.h"

/// A Gen2 tag that is known to have an NXP G2iL or G2iL+ chip.
class QkivNXPG2iLTag : public QkivGen2Tag
{
    Q_OBJECT

public:
    using QkivGen2Tag::QkivGen2Tag;
};
