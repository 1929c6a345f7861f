/*
 * Compares the parameter tables and firmware gates that are kept in several places: the program's
 * Kiv tables, docs/protocol.md, the conformance suite's Python lists and the simulator's
 * behaviour. ProtocolDocument and SuiteTables parse the two text files line by line; checkFamily()
 * holds the program's table against the document and live simulated readers, and
 * checkSuiteFamily() holds the suite's list against the document and the program. Rows are matched
 * by parameter name. A file that cannot be opened gives empty tables, which both family checks
 * reject before they loop.
 */
#include "QkivParameterTable.h"
#include "SimulatorHost.h"
#include "TestRunner.h"

#include <QFile>
#include <QRegularExpression>

using namespace Sim;
using Kiv::Gate;
using Kiv::ParameterRow;

namespace {

struct DocumentedParameter
{
    QString address;
    QString name;
    QString size;
    QString access;
};

// A row of a gate table. A marked row corresponds to a gate with Gate::AsNewest, an unmarked one
// to a gate with the default rule for test builds or to a parameter's gate.
struct DocumentedGate
{
    quint16 kernel;
    bool marked;
    QString adds;
};

/// The tables of docs/protocol.md by the heading above them.
struct ProtocolDocument
{
    QMap<QString, QList<QStringList>> tables; ///< "Passive family" of "Parameters", and so on

    static ProtocolDocument read()
    {
        QFile file(VESMIRA_SOURCE_DIR "/docs/protocol.md");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        ProtocolDocument document;
        QString section;
        QString part;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
            // A new section clears the part, so a table cannot be filed under a subheading of the
            // section before.
            if (line.startsWith("## ")) {
                section = line.mid(3).trimmed();
                part.clear();
            } else if (line.startsWith("### ")) {
                part = line.mid(4).trimmed();
            } else if (line.endsWith(':') && !line.startsWith('|')) {
                part = line.chopped(1).trimmed();
            } else if (line.startsWith('|') && !line.startsWith("|---") && !line.startsWith("| ---")) {
                QStringList cells = line.split('|');
                // A row "| a | b |" splits into four pieces, the first and last of them empty, and
                // mid(1, 2) keeps the two cells. A row without its closing bar would lose its last
                // cell.
                cells = cells.mid(1, cells.size() - 2);
                for (QString& cell : cells)
                    cell = cell.trimmed();
                // The header row is stored like the others, which is why parameters() and gates()
                // skip one row. Tables under the same heading run together, and a second header
                // would then pass for data.
                document.tables[section + "/" + part].append(cells);
            }
        }
        return document;
    }

    QList<DocumentedParameter> parameters(const QString& family) const
    {
        QList<DocumentedParameter> rows;
        for (const QStringList& cells : tables.value("Parameters/" + family).mid(1))
            rows.append({cells.value(0), cells.value(1), cells.value(2), cells.value(3)});
        return rows;
    }

    QList<DocumentedGate> gates(const QString& family) const
    {
        QList<DocumentedGate> rows;
        for (const QStringList& cells : tables.value("Firmware gates/" + family).mid(1)) {
            const QString kernel = cells.value(0);
            rows.append({static_cast<quint16>(kernel.left(4).toUShort(nullptr, 16)), kernel.contains("marked"),
                         cells.value(1)});
        }
        return rows;
    }
};

/// A parameter of the conformance suite's own tables, with its size written as the document writes it.
struct SuiteParameter
{
    QString address;
    QString name;
    QString size;
    QString access;
    quint16 gate = 0;
};

/// The parameter tables of tests/conformance/kivcommands.py, which the suite wrote from the document.
struct SuiteTables
{
    QMap<QString, QList<SuiteParameter>> lists; ///< by the name of the Python list, such as "PASSIVE_PARAMETERS"
    QStringList constants;                      ///< the addresses named on their own, such as "0040"
    QStringList unknown;                        ///< the addresses that the suite takes for unknown

    static SuiteTables read()
    {
        QFile file(VESMIRA_SOURCE_DIR "/tests/conformance/kivcommands.py");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        static const QRegularExpression listStart("^([A-Z_]+) = \\[$");
        // Captures address, name, size, access and the remaining options. The size is a number,
        // "any" or ("min", n), and a row has to fit on one line and end in ")," to be seen.
        static const QRegularExpression parameter(
            "^\\s*Parameter\\(0x([0-9A-F]{4}), \"(\\w+)\", (\\d+|\"any\"|\\(\"min\", \\d+\\)), \"(\\w+)\"(.*)\\),$");
        static const QRegularExpression constant("^[A-Z_]+ = 0x([0-9A-F]{4})$");
        // The tuple has to stand on one line with ", " between its addresses, since the match is
        // split at that text.
        static const QRegularExpression unknownList("^UNKNOWN_PARAMETERS = \\((.*)\\)$");
        SuiteTables tables;
        QString list;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
            if (const auto match = listStart.match(line); match.hasMatch())
                list = match.captured(1);
            else if (line == "]")
                list.clear();
            else if (const auto match = parameter.match(line); match.hasMatch() && !list.isEmpty())
                tables.lists[list].append(parameterOf(match));
            else if (const auto match = constant.match(line); match.hasMatch())
                tables.constants.append(match.captured(1));
            else if (const auto match = unknownList.match(line); match.hasMatch())
                tables.unknown = match.captured(1).remove("0x").split(", ");
        }
        return tables;
    }

    // Rewrites a Python row in the document's wording: 4 stays "4", ("min", 4) becomes "4 or
    // more", and 4 with write_size=2 becomes "read 4, written 2". The minimum has to be handled
    // before the quotes are removed, because its pattern looks for them.
    static SuiteParameter parameterOf(const QRegularExpressionMatch& match)
    {
        static const QRegularExpression gate("gate=0x([0-9A-F]{4})");
        static const QRegularExpression writeSize("write_size=(\\d+)");
        static const QRegularExpression minimum("\\(\"min\", (\\d+)\\)");
        const QString options = match.captured(5);
        QString size = match.captured(3);
        if (const auto least = minimum.match(size); least.hasMatch())
            size = least.captured(1) + " or more";
        size.remove('"');
        if (const auto written = writeSize.match(options); written.hasMatch())
            size = QString("read %1, written %2").arg(size, written.captured(1));
        // Without a gate option captured(1) is empty and converts to 0, which stands for no gate.
        return {match.captured(1), match.captured(2), size, match.captured(4),
                static_cast<quint16>(gate.match(options).captured(1).toUShort(nullptr, 16))};
    }
};

// Gives four upper-case digits, such as "002E" for 0x2E, because addresses are compared as text.
QString hex4(quint16 value)
{
    return QString("%1").arg(value, 4, 16, QChar('0')).toUpper();
}

// Matches whole words, so "Analyze" is not found in "AnalyzeTime". The name goes into the pattern
// unescaped and must not hold characters with a meaning there.
bool names(const QString& text, const QString& name)
{
    return text.contains(QRegularExpression("\\b" + name + "\\b"));
}

/// The simulated reader of a family at a kernel, asked for one parameter.
QString askAtKernel(ReaderSpec spec, quint16 kernel, quint16 address)
{
    // Reader and host are made anew for the one question, so no setting carries over from one
    // kernel to the next.
    SimulatedReader reader(spec.withSoftwareRevision(kernel));
    SimulatorHost host(reader);
    return host.ask(Command::GetParameter, hex4(address).toLatin1());
}

bool isFeatureKernel(const QList<Gate>& features, quint16 kernel)
{
    return std::any_of(features.cbegin(), features.cend(), [&](const Gate& f) { return f.firstKernel == kernel; });
}

// Goes both ways: from the program's rows to the document and the simulator, then from the
// document's gates back to the program. The QVERIFY and QCOMPARE macros return from this function
// at the first mismatch, not from the calling test.
template <size_t Size>
void checkFamily(const ParameterRow (&table)[Size], const QString& family, const ReaderSpec& spec,
                 const QList<Gate>& features)
{
    const ProtocolDocument document = ProtocolDocument::read();
    const QList<DocumentedParameter> documented = document.parameters(family);
    const QList<DocumentedGate> gates = document.gates(family);
    QVERIFY2(!documented.isEmpty() && !gates.isEmpty(), qPrintable(family));

    for (const ParameterRow& row : table) {
        const auto entry = std::find_if(documented.cbegin(), documented.cend(),
                                        [&](const DocumentedParameter& p) { return p.name == row.name; });
        QVERIFY2(entry != documented.cend(), row.name);
        QCOMPARE(entry->address, hex4(row.address));
        if (row.size != Kiv::AnySize)
            QCOMPARE(entry->size, QString::number(row.size));

        // The document names the parameter in the row of its first kernel, and elsewhere only where
        // a feature that is no parameter came, such as one of its values.
        if (row.gate.firstKernel > 0) {
            const bool hasGateRow = std::any_of(gates.cbegin(), gates.cend(), [&](const DocumentedGate& gate) {
                return gate.kernel == row.gate.firstKernel && !gate.marked && names(gate.adds, row.name);
            });
            QVERIFY2(hasGateRow,
                     qPrintable(QString("%1: no row %2 in the gate table").arg(row.name, hex4(row.gate.firstKernel))));
        }
        // An unmarked row at the parameter's own first kernel must name it, and a row that names
        // it elsewhere needs a feature that starts at that kernel. Two unmarked rows for one
        // kernel would therefore both have to name the parameter.
        for (const DocumentedGate& gate : gates) {
            if (gate.kernel == row.gate.firstKernel && !gate.marked)
                QVERIFY2(names(gate.adds, row.name), row.name);
            else if (names(gate.adds, row.name))
                QVERIFY2(isFeatureKernel(features, gate.kernel), row.name);
        }

        // The simulator has it from that kernel on, and not before.
        if (row.gate.firstKernel > 0)
            QCOMPARE(askAtKernel(spec, row.gate.firstKernel - 1, row.address), QString("12"));
        // "12" is the simulator's answer for a parameter it does not have; other answers, refusals
        // included, count as having it. An ungated row is asked at kernel 0, and the check one
        // kernel earlier is left out for it, since 0 - 1 would wrap to 0xFFFF.
        QVERIFY2(askAtKernel(spec, row.gate.firstKernel, row.address) != "12", row.name);
    }

    // Each gate of the document stands for a gate of the program, with the same test-build rule.
    for (const DocumentedGate& gate : gates) {
        // A marked row can be matched only by a feature, as a parameter's gate counts for unmarked
        // rows alone.
        const bool isParameterGate = std::any_of(std::begin(table), std::end(table), [&](const ParameterRow& row) {
            return row.gate.firstKernel == gate.kernel && !gate.marked;
        });
        const bool isFeatureGate = std::any_of(features.cbegin(), features.cend(), [&](const Gate& feature) {
            return feature.firstKernel == gate.kernel && (feature.testBuild == Gate::AsNewest) == gate.marked;
        });
        QVERIFY2(isParameterGate || isFeatureGate, qPrintable(hex4(gate.kernel) + " " + gate.adds));
    }
    for (const Gate& feature : features) {
        QVERIFY2(std::any_of(gates.cbegin(), gates.cend(),
                             [&](const DocumentedGate& gate) {
                                 return gate.kernel == feature.firstKernel &&
                                        gate.marked == (feature.testBuild == Gate::AsNewest);
                             }),
                 qPrintable(hex4(feature.firstKernel)));
    }
}

/// The conformance suite's table of a family against the document's and the program's.
template <size_t Size>
void checkSuiteFamily(const ParameterRow (&table)[Size], const QString& family, const QString& list)
{
    const QList<DocumentedParameter> documented = ProtocolDocument::read().parameters(family);
    const SuiteTables suite = SuiteTables::read();
    const QList<SuiteParameter> rows = suite.lists.value(list);
    QVERIFY2(!documented.isEmpty() && !rows.isEmpty(), qPrintable(list));

    for (const SuiteParameter& row : rows) {
        const auto entry = std::find_if(documented.cbegin(), documented.cend(),
                                        [&](const DocumentedParameter& p) { return p.name == row.name; });
        QVERIFY2(entry != documented.cend(), qPrintable(list + ": " + row.name));
        QCOMPARE(row.address, entry->address);
        QCOMPARE(row.size, entry->size);
        QCOMPARE(row.access, entry->access);
        // The program's gates are held against the document above.
        const auto program =
            std::find_if(std::begin(table), std::end(table), [&](const ParameterRow& p) { return row.name == p.name; });
        QVERIFY2(program != std::end(table), qPrintable(row.name));
        QVERIFY2(row.gate == program->gate.firstKernel, qPrintable(row.name + " gate=0x" + hex4(row.gate)));
    }
    // A parameter that the suite lists apart has a constant of its own.
    for (const DocumentedParameter& parameter : documented) {
        const bool listed =
            std::any_of(rows.cbegin(), rows.cend(), [&](const SuiteParameter& p) { return p.name == parameter.name; });
        // The constants are kept without their family, so an address that the suite names for
        // either family satisfies this check.
        QVERIFY2(listed || suite.constants.contains(parameter.address), qPrintable(list + " lacks " + parameter.name));
    }
}

} // namespace

/// The program's table of parameters and gates, the simulator's, the conformance suite's and the
/// document's are written apart, so that a mistake in one shows here rather than being shared.
class ParameterTablesTest : public QObject
{
    Q_OBJECT

private slots:
    void agreeForThePassiveFamily()
    {
        using namespace Kiv::VornFeature;
        // A gate that belongs to no parameter has to stand both in this list and in the document;
        // checkFamily() fails if it is in one of them alone.
        checkFamily(Kiv::VornParameter::Table, "Passive family", passiveReader(),
                    {Sensitivity, EngineeringDialog, GpioPage, NxpTransparentMode, Analyze, AnalyzeTime,
                     SingleTagValues, AntennaNotifications});
    }

    void agreeForTheActiveFamily()
    {
        using namespace Kiv::TeskFeature;
        checkFamily(Kiv::TeskParameter::Table, "Active family", activeReader(),
                    {GpioPage, Radio, Frequency, EngineeringDialog});
    }

    void theConformanceSuiteAgreesWithTheDocument()
    {
        // A failure in this call returns from the helper only, so the active family is still
        // checked.
        checkSuiteFamily(Kiv::VornParameter::Table, "Passive family", "PASSIVE_PARAMETERS");
        checkSuiteFamily(Kiv::TeskParameter::Table, "Active family", "ACTIVE_PARAMETERS");
    }

    void theConformanceSuitesUnknownParametersAreNoneOfTheDocuments()
    {
        const ProtocolDocument document = ProtocolDocument::read();
        const QStringList unknown = SuiteTables::read().unknown;
        // An empty list would let the loop below pass without comparing anything.
        QVERIFY(!unknown.isEmpty());
        for (const char* family : {"Passive family", "Active family"}) {
            for (const DocumentedParameter& parameter : document.parameters(family))
                QVERIFY2(!unknown.contains(parameter.address), qPrintable(parameter.address + " " + parameter.name));
        }
    }

    void testAFeatureByItsFirstKernel()
    {
        constexpr Gate release{0x0212};
        constexpr Gate newest{0x0027, Gate::AsNewest};
        QVERIFY(!release.admits(0x0211) && release.admits(0x0212) && release.admits(0x00030213));
        // As a plain number 0x8211 exceeds 0x0212, so admits() cannot be a simple comparison:
        // under the default rule this kernel stays out.
        QVERIFY(!release.admits(0x8211));
        // With Gate::AsNewest kernel 0x8001 passes although its low part, 1, is below 0x0027.
        QVERIFY(!newest.admits(0x0026) && newest.admits(0x0027) && newest.admits(0x8001));
    }
};

VESMIRA_TEST(ParameterTablesTest)
#include "ParameterTablesTest.moc"
