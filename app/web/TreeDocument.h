#pragma once

#include <QString>

class TreeItem;

/// The tag tree as the XML document that the web page fetches. Only for the GUI thread.
namespace TreeDocument {

QString buildUpTree(const TreeItem* root);

} // namespace TreeDocument
