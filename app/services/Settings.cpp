#include "Settings.h"

#include "ConfigFiles.h"

Settings Settings::m_instance;
Settings* const Settings::d = &Settings::m_instance;

Settings::Settings()
    : m_file(ConfigFiles::open("Vesmira"))
{
    readSettings();
}

Settings::~Settings()
{
    storeSettings();
}

template <typename Visitor>
void Settings::forEachStoredValue(Visitor visit)
{
    visit("Visual/RefreshRate", m_refreshRate);
    visit("Reader/AttachAutomatically", m_attachReaderAutomatically);
    visit("Multiplex/MultiplexOn", m_multiplexOn);
    visit("Multiplex/MultiplexTime", m_multiplexTime);
    visit("TagId/Parse", m_parseTagIds);
    visit("TTL/TTLOn", m_ttlOn);
    visit("TTL/TTLInactive", m_ttlInactive);
    visit("TTL/TTLOutOfRange", m_ttlOutOfRange);
    visit("TTL/TTLDelete", m_ttlDelete);
    visit("TagReadAction/Beep", m_readBeepOn);
    visit("TagReadAction/BeepType", m_readBeepType);
    visit("TagReadAction/BeepParallel", m_readBeepParallel);
}

void Settings::readSettings()
{
    forEachStoredValue([this](const char* key, auto& member) {
        member = qvariant_cast<std::decay_t<decltype(member)>>(m_file->value(key, member));
    });
}

void Settings::storeSettings()
{
    forEachStoredValue([this](const char* key, auto member) { m_file->setValue(key, member); });
}

void Settings::setAttachReaderAutomatically(bool on)
{
    m_attachReaderAutomatically = on;
    emit automaticallyAttachChanged(on);
}

template <typename T>
void Settings::changeBeepValue(T& member, T value)
{
    if (member == value)
        return;
    member = value;
    emit readBeepChanged(m_readBeepOn);
}

void Settings::setReadBeep(bool on)
{
    changeBeepValue(m_readBeepOn, on);
}

void Settings::setReadBeepType(quint32 soundIndex)
{
    changeBeepValue(m_readBeepType, soundIndex);
}

void Settings::setReadBeepParallel(quint32 count)
{
    changeBeepValue(m_readBeepParallel, count);
}

QString Settings::mapBaseUrl() const
{
    return m_file->value("Map/BaseUrl", "https://www.google.com").toString();
}
