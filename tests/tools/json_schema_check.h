#pragma once

// Checks what `wgmousectl … --json` printed against the command's JSON Schema
// in docs/schema/, with Debian's python3-jsonschema (validate_json_output.py
// says how strictly). /usr/bin/python3 is Debian's, which has it; the python3
// first on PATH may be another one.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace wgmouse::testing {

// A file of the source tree, found from the test data folder every test knows.
inline QString SourceFile(const QString& relative) {
    return QStringLiteral(WGMOUSE_TEST_DATA_DIR "/../../") + relative;
}

inline ::testing::AssertionResult MatchesSchema(const QString& output, const QString& command) {
    QProcess validator;
    validator.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-B"), SourceFile(QStringLiteral("tests/tools/validate_json_output.py")),
         SourceFile(QStringLiteral("docs/schema/wgmousectl-%1.schema.json").arg(command))});
    validator.write(output.toUtf8());
    validator.closeWriteChannel();
    if (!validator.waitForFinished(60000) || validator.exitStatus() != QProcess::NormalExit) {
        return ::testing::AssertionFailure()
               << "the validator did not end: " << validator.errorString().toStdString();
    }
    if (validator.exitCode() != 0) {
        return ::testing::AssertionFailure()
               << "not as wgmousectl-" << command.toStdString() << ".schema.json describes:\n"
               << validator.readAllStandardError().toStdString() << "output:\n"
               << output.toStdString();
    }
    return ::testing::AssertionSuccess();
}

// The one JSON object of a line of output.
inline QJsonObject JsonLine(const QString& line) {
    return QJsonDocument::fromJson(line.toUtf8()).object();
}

} // namespace wgmouse::testing
