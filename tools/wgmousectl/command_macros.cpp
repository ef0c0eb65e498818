/*
 * Lists the recorded macros of the data folder without writing anything. Run loads the macro store
 * read-only with the name list built, and stops with status 1 when the file is unreadable or
 * damaged. Otherwise it prints each name with its key steps, either as text lines or through
 * PrintJson as one versioned JSON document. Names and store entries are matched by their position
 * in the list.
 */
#include "cli_support.h"
#include "json_output.h"
#include "macros/macro_store.h"
#include "profile_json.h"
#include "profile_text.h"

namespace wgmouse::ctl {
namespace {

int Run(const QStringList& arguments, CommandOutput& output);

const Command MacrosCommand = {
    "macros",
    "macros",
    "list the recorded macros with their key sequences",
    "Lists the macros of config/macro.kiv in the data folder with their key\n"
    "sequences. Nothing is written: a missing file lists no macros, a damaged one\n"
    "is reported as damaged (exit status 1) and left as it is.",
    Run,
    "prints one JSON document with the macro file's path and the\n"
    "macros in list order, each with its number, name and steps (key name, key\n"
    "code, down or up)."};

// Numbers start at 1, as in the text listing. The steps for a name are taken from the store entry
// at the same index, so names must come in the store's entry order.
void PrintJson(const MacroStore& store, const QStringList& names, CommandOutput& output) {
    QJsonArray macros;
    for (int index = 0; index < names.size(); ++index) {
        macros.append(
            QJsonObject{{QStringLiteral("number"), index + 1},
                        {QStringLiteral("name"), names[index]},
                        {QStringLiteral("steps"), StepsJson(store.Entry(index).functionPart)}});
    }
    QJsonObject document = VersionedObject(MacrosJsonVersion);
    document.insert(QStringLiteral("path"), store.FilePath());
    document.insert(QStringLiteral("macros"), macros);
    PrintJsonLine(output.out, document);
}

int Run(const QStringList& arguments, CommandOutput& output) {
    if (!arguments.isEmpty()) {
        return UsageError(output, MacrosCommand, QStringLiteral("macros takes no arguments"));
    }
    const AppPaths paths = AppPaths::FromEnvironment();
    MacroStore store(paths);
    const MacroStoreLoad load = store.LoadMacroStore(NameListing::Build, StoreAccess::ReadOnly);
    // Unreadable and damaged differ only in their message: an unreadable file is left in place,
    // while a damaged one would be replaced by an empty one. Both exit with status 1 and print no
    // list.
    if (load.unreadable) {
        return Fail(output,
                    QStringLiteral("%1 cannot be read; the program leaves it as it is and lists "
                                   "no macros in its place")
                        .arg(store.FilePath()),
                    BadData);
    }
    if (load.damaged) {
        return Fail(output,
                    QStringLiteral("%1 is damaged; the program would replace it by an empty one")
                        .arg(store.FilePath()),
                    BadData);
    }
    // JSON skips the count line; the number of macros is the length of the array.
    if (output.format == OutputFormat::Json) {
        PrintJson(store, load.names, output);
        return Success;
    }
    // The singular is used only for exactly one, so an empty or missing file prints "0 macros".
    output.out << load.names.size() << (load.names.size() == 1 ? " macro" : " macros") << '\n';
    for (int index = 0; index < load.names.size(); ++index) {
        output.out << index + 1 << ". " << load.names[index] << ": "
                   << DescribeSteps(store.Entry(index).functionPart) << '\n';
    }
    return Success;
}

const CommandRegistration Registration{MacrosCommand};

} // namespace
} // namespace wgmouse::ctl
