#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace wgmouse {

// What the command line of skinview asks for.
struct SkinviewOptions {
    QString folder;
    QString fileName;
    QString outputPath;
    QString hover;
    QString down;
    QStringList checked;
    QStringList disabled;
    std::vector<std::pair<QString, QString>> captions;
    QString maskOutputPath;
    double scale = 1.0;
    bool help = false;
};

// Parses the arguments after the program name; nothing (with a message in
// error) when they are not usable.
std::optional<SkinviewOptions> ParseSkinviewArguments(const QStringList& arguments, QString& error);

// The value of --scale, or nothing when it is not a number from 1 to 4.
std::optional<double> ParseSkinviewScale(const QString& text);

extern const char* const SkinviewUsage;

} // namespace wgmouse
