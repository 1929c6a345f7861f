/*
 * Builds the readers of a scenario and sends console lines to them. The constructor parses the
 * JSON and calls addReader for each description; execute answers the general commands itself and
 * passes other lines to the console of the reader named by the first word.
 */
#include "Simulation.h"

#include "SimulatorError.h"

#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>

namespace Sim {
namespace {

const QString HelpCommand = "help";
const QString ListCommand = "list";

QJsonObject parseJson(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        const int line = json.left(error.offset).count('\n') + 1;
        throw SimulatorError(QString("line %1: %2").arg(line).arg(error.errorString()));
    }
    // A document that is an array gives an empty object here, and the caller then reports
    // "readers" as missing.
    return document.object();
}

ReaderSpec takeSpec(ScriptFields& fields)
{
    ReaderSpec spec = passiveReader();
    // The family replaces the whole spec, so it has to come before the identity and link fields
    // that adjust it.
    if (const auto family = fields.take("family"))
        spec = family->oneOf<ReaderSpec>({{"passive", passiveReader()}, {"active", activeReader()}});
    spec.identity.configure(fields);
    spec.link.configure(fields);
    return spec;
}

std::unique_ptr<SimulatedReader> startReader(const ReaderSpec& spec, const ScriptValue& description)
{
    try {
        return std::make_unique<SimulatedReader>(spec);
    } catch (const SimulatorError& error) {
        // Repeats the error with the place of the description, such as "readers[0]", in front.
        description.fail(error.message());
    }
}

} // namespace

Simulation::Simulation(const QByteArray& scenarioJson)
{
    ScriptFields scenario(ScriptValue(parseJson(scenarioJson), {}));
    const ScriptValue readers = scenario.require("readers");
    // Rejects unknown keys before any reader is started.
    scenario.finish();
    for (const ScriptValue& description : readers.items())
        addReader(description);
}

void Simulation::addReader(const ScriptValue& description)
{
    ScriptFields fields(description);
    const ScriptValue labelValue = fields.require("label");
    const QString label = labelValue.text();
    if (!label.contains(QRegularExpression("^[\\w-]+$")))
        labelValue.fail("expected one word");
    // execute tests for these two words before it looks for a label, so a reader with such a name
    // could not be reached.
    if (m_byLabel.contains(label) || label == HelpCommand || label == ListCommand)
        labelValue.fail(QString("\"%1\" is taken").arg(label));

    const ReaderSpec spec = takeSpec(fields);
    SimulatedReader& reader = *m_readers.emplace_back(startReader(spec, description));
    reader.call([&](SimulatedDevice& device) { device.configure(fields); });
    // The spec and the device each take their own keys from the same fields; only after both is a
    // leftover a mistake.
    fields.finish();
    // The map borrows the pointer. The reader itself stays put when m_readers grows, as the vector
    // moves only the owning pointers.
    m_byLabel.insert(label, &reader);
    m_addresses << QStringList{label, spec.link.kindName(), reader.address()}.join(' ');
}

SimulatedReader& Simulation::reader(const QString& label) const
{
    return *ScriptValue(label, "reader").oneOf(m_byLabel);
}

QStringList Simulation::addresses() const
{
    return m_addresses;
}

QStringList Simulation::execute(const QString& line) const
{
    // Splits at blanks but keeps a part in double quotes together, so an argument may contain
    // blanks.
    const QStringList words = QProcess::splitCommand(line);
    if (words.isEmpty())
        return {};
    if (words.first() == ListCommand)
        return addresses();
    if (words.first() == HelpCommand)
        return {"list          the readers and their addresses", "READER help   the commands of one reader",
                "quit          end the simulator"};
    return reader(words.first()).call([&](SimulatedDevice& device) { return device.console().run(words.mid(1)); });
}

} // namespace Sim
