/*
 * Lists the places in the program's user interface that can be visited, each with the simulated
 * reader it needs, the menu entry that leads there and the steps that follow. The code describes
 * these places and opens nothing itself. Small helpers create a Destination from a name, a reader,
 * a menu and an entry, and the chained setters at the end of the file add buttons, tabs, entries
 * and the button that starts the work. One function per area returns its group, and
 * allDestinations() joins the groups once into a list that its callers share.
 */
#include "Destination.h"

#include "CKivVornI2CtoUARTBridgeDialog.h"
#include "NxpChip.h"
#include "QkivParameters.h"
#include "QkivReaderIdentity.h"
#include "Rs485Station.h"
#include "WlanModule.h"

using namespace QkivGlobal;
using namespace Sim;

namespace {

using Destinations = std::vector<Destination>;

constexpr quint16 DisplayIsOn = 0x0600;
// 65,536 bytes, the size asked for the file in the "file test" destination.
constexpr int SentFileBytes = 64 * 1024;
// Used twice, and both uses must agree: it is typed into readerIdLineEdit as text, and read as hex
// it gives the four bytes 12 34 56 78 with which the simulated station joins the line. It must
// therefore consist of hex digits, as fromHex() skips other characters.
const QString Rs485Id = "12345678";

// Destinations that need a reader without a tag start from passiveReader() instead.
ReaderSpec readerWith(const SimulatedTag& tag = plainTag())
{
    return passiveReader().withTag(tag);
}

// The entry's text doubles as the destination's name. Where several destinations share one entry,
// the name has to be replaced afterwards, as general() does for "Add".
Destination mainMenu(const QString& entry, const ReaderSpec& reader = readerWith())
{
    return {entry, reader, Destination::MainMenu, entry};
}

// Takes the name apart from the entry, because many destinations open the same "Settings" or
// "Engineering Mode" and differ in the reader, the tab or the steps behind it.
Destination readerMenu(const QString& name, const QString& entry, const ReaderSpec& reader = readerWith())
{
    return {name, reader, Destination::ReaderMenu, entry};
}

Destination tagSettings(const QString& name, const SimulatedTag& tag = plainTag())
{
    return {name, readerWith(tag), Destination::TagMenu, "Settings"};
}

Destinations general()
{
    // The setters return a reference to the temporary made by mainMenu(), so the result is copied
    // into a variable of its own; a reference kept here would dangle after this statement.
    Destination serialPort = mainMenu("Add").behind({"baudrateToolButton"});
    serialPort.name = "serial port";
    Destination allSerialPorts = mainMenu("Add").filling("showAllSerialBox");
    allSerialPorts.name = "all serial ports";
    return {
        mainMenu("Add"),
        serialPort,
        allSerialPorts,
        mainMenu("Preferences"),
        mainMenu("Activate Engineering Mode"),
        mainMenu("Export Data"),
        mainMenu("About"),
        readerMenu("pipe editor", "Pipe Editor"),
        readerMenu("update", "Settings", passiveReader().inBootloader()).runningWith("Start Update"),
    };
}

Destinations passiveReaders()
{
    // The tab's title serves as the name too. The lambda's deduced return type is a value, not the
    // reference that onTab() returns, so the destination is copied out before the temporary is
    // gone.
    const auto engineering = [](const QString& tab) { return readerMenu(tab, "Engineering Mode").onTab(tab); };
    return {
        readerMenu("passive settings", "Settings").sendingWith("Store Settings Permanent"),
        readerMenu("passive GPIO", "Settings").onTab("GPIO").sendingWith("gpio1LevelBox"),
        engineering("Frequency Sweep Measurement").runningWith("Start"),
        engineering("Reflected Power Measurement").runningWith("Start"),
        engineering("Lab Functions").sendingWith("waveAntennaPowerButton"),
        engineering("Hidden Settings").sendingWith("Set"),
        engineering("Interface Settings").sendingWith("switchCommInterfaceButton"),
        engineering("Reflected Power Settings").sendingWith("Set"),
        engineering("Experimental").sendingWith("Set"),
        engineering("AS399X Register").sendingWith("Read"),
        readerMenu("calibration", "Engineering Mode").behind({"Network Analyzer", "Run"}).runningWith("Next >"),
        readerMenu("network analyzer", "Engineering Mode")
            .behind({"Network Analyzer", "Run", "Next >", "Next >", "Next >", "saveBox", "Finish"})
            .filling("continousCheckBox")
            .runningWith("Start"),
    };
}

Destinations firmwareApplications()
{
    // The application's id on the simulated reader sets these destinations apart, since all of
    // them open the same "Application Settings" entry. One id may serve several destinations, as
    // with "diagnostic" and "diagnostic search", which differ in tab and work button.
    const auto application = [](const QString& name, ApplicationId id) {
        return readerMenu(name, "Application Settings", readerWith().withApplication(id).withSoftwareRevision(0x70230));
    };
    // The bridge takes its port from the dialog's own constant, so the number is not repeated here
    // and follows a change there.
    return {
        application("scanner", APP_VORN_SCANNER).sendingWith("Set"),
        application("diagnostic", APP_VORN_QUARVEL_DIAG).sendingWith("Set Settings"),
        application("diagnostic search", APP_VORN_QUARVEL_DIAG).onTab("App Test").runningWith("Start"),
        application("Femtor", APP_VORN_FEMTOR).sendingWith("Set Settings"),
        application("bridge", APP_VORN_I2C_BRIDGE)
            .afterScan()
            .runningWith("Start")
            .listeningOn(CKivVornI2CtoUARTBridgeDialog::Port),
        application("keyboard", APP_VORN_HID_KEYBOARD).sendingWith("Set Settings"),
        application("Plovar", APP_VORN_PLOVAR).sendingWith("Set Settings"),
        application("Stennic", APP_VORN_STENNIC).sendingWith("Set Settings"),
        application("buzzer", APP_VORN_ZORV_BUZZER).sendingWith("Set Settings"),
        application("Prandel", APP_VORN_PRANDEL).sendingWith("Set Settings"),
    };
}

Destinations gen2Tags()
{
    // The caption is both the name and the button to press: function("Lock") is the tag's settings
    // with "Lock" behind them.
    const auto function = [](const QString& button) { return tagSettings(button).behind({button}); };
    // Built directly, because tagSettings() fixes the entry to "Settings" and these tabs belong to
    // the "Engineering Mode" of the tag's menu.
    const auto measurement = [](const QString& tab) {
        return Destination{tab, readerWith(), Destination::TagMenu, "Engineering Mode"}.onTab(tab).runningWith("Start");
    };
    return {
        tagSettings("Gen2 tag").sendingWith("Read"),
        function("Read / Write").sendingWith("Read"),
        function("Set EPC").sendingWith("Ok"),
        function("Text Edit").sendingWith("Ok"),
        function("Set Password").sendingWith("Ok"),
        function("Lock").sendingWith("Ok"),
        function("Kill").sendingWith("Ok"),
        measurement("Minimum Power Measurement"),
        measurement("Power vs. Read Count Measurement"),
        measurement("Tag Read Performance Test"),
    };
}

Destinations chips()
{
    // The model's name is looked up in tagModels() and the maker found there is called to create
    // the tag, so the string must be a key of that table. It names the destination as well.
    const auto configWord = [](const QString& model) {
        return tagSettings(model, tagModels()[model]()).behind({"Config Word"}).runningWith("Start Read");
    };
    const auto protect = [](NxpChip& chip) { chip.readProtected = true; };
    // The chip starts out read-protected, in contrast to "set read protection" below, which takes
    // a plain nxpTag().
    Destination readProtected = tagSettings("reset read protection", nxpTag().withChip<NxpChip>(protect));
    // tagSettings() accepts a tag but no reader, so the inventory mode is set afterwards on the
    // destination's own reader. The value is two bytes, a 1 followed by the mode.
    readProtected.reader.withParameter(Kiv::VornParameter::InventoryMode, {1, char(Kiv::NxpReadProtectedInventory)});
    return {
        configWord("nxp"),
        configWord("g2im"),
        configWord("ucode-i2c"),
        configWord("ucode7"),
        configWord("ucode8"),
        configWord("ucode-dna"),
        tagSettings("set read protection", nxpTag()).behind({"Set ReadProtect"}).sendingWith("okButton"),
        readProtected.sendingWith("OK"),
        tagSettings("G2iL+ demo", nxpTag()).behind({"G2iL+ Demo"}).runningWith("Start Read"),
        tagSettings("display", nxpTag(DisplayIsOn))
            .behind({"G2iL+ Demo", "Start Read", "Send"})
            .sendingWith("Clear Display"),
        tagSettings("I2C demo", ucodeI2cTag()).behind({"I²C Demo"}).runningWith("Start Read"),
        tagSettings("SL900A demo", sl900aTag()).behind({"SL900A Demo"}).runningWith("Start"),
        tagSettings("EM4325 demo", em4325Tag()).behind({"4325 Demo"}).runningWith("Start"),
    };
}

Destinations activeFamily()
{
    // Three readers cover this group: one with four antennas and an active tag, one of another
    // type with a GSM tag, and one without a tag that runs the direct mode application.
    const ReaderSpec beaconReader = activeReader().withAntennas(4).withTag(activeTag());
    const ReaderSpec trackerReader = activeReader().withType(0x02010001).withTag(gsmTag());
    const ReaderSpec directMode = activeReader().withApplication(APP_TESK_DIRECT_MODE);
    // The prefix keeps the names apart from those in passiveReaders(), which has tabs with the
    // same titles: "Lab Functions" there is "active Lab Functions" here. The capture by reference
    // is sound because the lambda does not leave this function.
    const auto engineering = [&](const QString& tab) {
        return readerMenu("active " + tab, "Engineering Mode", beaconReader).onTab(tab);
    };
    // These use ScannedTagMenu where tagSettings() uses TagMenu, so that helper does not fit here.
    const auto tag = [](const QString& name, const ReaderSpec& reader) {
        return Destination{name, reader, Destination::ScannedTagMenu, "Settings"};
    };
    return {
        readerMenu("active settings", "Settings", beaconReader).sendingWith("Store Settings Permanent"),
        readerMenu("active GPIO", "Settings", beaconReader).onTab("GPIO").sendingWith("gpio1LevelBox"),
        engineering("Lab Functions").sendingWith("waveAntennaPowerButton"),
        engineering("Hidden Settings").sendingWith("Set"),
        engineering("Interface Settings").sendingWith("switchCommInterfaceButton"),
        readerMenu("direct mode", "Application Settings", directMode).sendingWith("Send"),
        readerMenu("file test", "Application Settings", directMode)
            .onTab("Test File")
            .withFileOf(SentFileBytes)
            .filling("sendFileOpenToolButton")
            .runningWith("sendFilePushButton"),
        tag("active tag", beaconReader).sendingWith("Read"),
        tag("GSM tag", trackerReader).sendingWith("Get"),
        tag("GSM tag memory", trackerReader).behind({"Read / Write"}).sendingWith("Read"),
    };
}

Destinations tools()
{
    // Two different buttons are involved: "Start" is part of the way to the tool, and
    // "startButton" then begins its work.
    const auto tool = [](const QString& name, const ReaderSpec& reader = readerWith()) {
        return mainMenu(name, reader).behind({"Start"}).runningWith("startButton");
    };
    // Stops before "Start" is pressed, so that what comes ahead of the tool is a destination too.
    // The entry stays "Tag Search" while the name becomes "Tag Search selection". Inside the
    // lambda, tool is the text passed in, not the lambda above.
    const auto selection = [](const QString& tool, const ReaderSpec& reader = readerWith()) {
        Destination destination = mainMenu(tool, reader).afterScan();
        destination.name = tool + " selection";
        return destination;
    };
    const ReaderSpec toy = readerWith().withApplication(APP_VORN_I2C_BRIDGE).withSoftwareRevision(0x70230);
    const ReaderSpec wlanModule =
        readerWith().overSerialPort().with<WlanModule>([](WlanModule& module) { module.takeLine(); });
    // The station gets its id as raw bytes; the same id is typed as text in "RS485 Commander"
    // below.
    const ReaderSpec rs485Station = readerWith().overSerialPort().with<Rs485Station>(
        [](Rs485Station& station) { station.joinLine(QByteArray::fromHex(Rs485Id.toLatin1())); });
    // The order of setters within a chain matters little, except that filling() keeps its calls in
    // sequence: the reader's id comes before the command.
    return {
        selection("G2iL LED Demo"),
        selection("Tag Search").withTagIdIn("tagIdLineEdit"),
        selection("Tag Matcher"),
        selection("Tag Temperature Measurement", readerWith(sl900aTag())).withTagIdIn("tagId1ComboBox"),
        tool("Different Tag ID Counter"),
        tool("Tag Search").withTagIdIn("tagIdLineEdit"),
        tool("Tag Matcher"),
        tool("Tag Temperature Measurement", readerWith(sl900aTag())).withTagIdIn("tagId1ComboBox"),
        tool("Tag Initializer", passiveReader()),
        tool("G2iL LED Demo", readerWith(nxpTag())).afterScan(),
        tool("Glavin UART-Bridge Demo", toy).afterScan(),
        tool("Hurnet Checker", passiveReader()),
        tool("Quarvel Diagnostic"),
        mainMenu("RS485 Commander", rs485Station)
            .onOwnPortIn("serialComboBox")
            .filling("readerIdLineEdit", Rs485Id)
            .filling("commandComboBox", "0x03 - Single Inventory Delayed")
            .openingThePortPerCommand()
            .runningWith("sendButton"),
        mainMenu("WLAN Commander", wlanModule)
            .onOwnPortIn("serialComboBox")
            .filling("connectButton")
            .sendingWith("startButton"),
    };
}

} // namespace

// Like the other setters, it changes the object and returns it, so that calls can be chained. On a
// temporary, the result must be copied within the same expression.
Destination& Destination::withTagIdIn(const QString& field)
{
    tagIdField = field;
    return *this;
}

// Replaces the whole list, so a second call would drop the buttons of the first. The strings mix
// captions such as "Next >" with names such as "saveBox", in the order in which they lead to the
// place.
Destination& Destination::behind(const QStringList& buttons)
{
    way = buttons;
    return *this;
}

Destination& Destination::afterScan()
{
    needsScan = true;
    return *this;
}

Destination& Destination::onTab(const QString& title)
{
    tab = title;
    return *this;
}

// Appends, unlike behind(): each call adds one more pair of field and text, and the same field may
// occur twice.
Destination& Destination::filling(const QString& field, const QString& text)
{
    entries.append({field, text});
    return *this;
}

Destination& Destination::onOwnPortIn(const QString& choice)
{
    portChoice = choice;
    return *this;
}

Destination& Destination::openingThePortPerCommand()
{
    portPerCommand = true;
    return *this;
}

Destination& Destination::withFileOf(int bytes)
{
    fileBytes = bytes;
    return *this;
}

// Records the button and leaves workIsRun alone, so calling it after runningWith() changes the
// button but keeps the work marked as a run.
Destination& Destination::sendingWith(const QString& button)
{
    workButton = button;
    return *this;
}

// Marks the work as a run and shares the button's field with sendingWith(), so a destination has
// one work button and the last call decides which.
Destination& Destination::runningWith(const QString& button)
{
    workIsRun = true;
    return sendingWith(button);
}

Destination& Destination::listeningOn(quint16 port)
{
    fixedPort = port;
    return *this;
}

// The list is built on the first call and stays until the program ends, so references to its
// elements remain valid. It is const for all callers: whoever wants to vary a destination has to
// copy it.
const std::vector<Destination>& allDestinations()
{
    static const Destinations all = [] {
        Destinations joined;
        // The order of the groups here is the order of the list. A new group has to be added to
        // these braces to be included.
        for (const Destinations& group :
             {general(), passiveReaders(), firmwareApplications(), gen2Tags(), chips(), activeFamily(), tools()})
            joined.insert(joined.end(), group.begin(), group.end());
        return joined;
    }();
    return all;
}
