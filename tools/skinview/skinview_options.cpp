/*
 * Parses skinview's command line into SkinviewOptions and holds the usage text that is printed
 * with errors or for help. Options and plain arguments may be mixed in any order. Each option
 * except help takes the following argument as its value. Exactly three plain arguments must remain
 * once the options are read. ParseSkinviewScale is shared with the start-up code, which reads
 * --scale before the application exists.
 */
#include "skinview_options.h"

namespace wgmouse {

const char* const SkinviewUsage =
    "Usage: skinview DIR FILE OUT.png [options]\n"
    "Renders the skin description FILE of the skins folder DIR to OUT.png (or to\n"
    "a PPM picture for a name ending in .ppm, the same for --mask).\n"
    "\n"
    "Options (each may be given more than once, except --hover and --down):\n"
    "  --hover NAME         move the pointer to the centre of control NAME\n"
    "  --down NAME          press the primary button at the centre of control NAME\n"
    "  --check NAME         check control NAME\n"
    "  --disable NAME       disable control NAME\n"
    "  --caption NAME=TEXT  give control NAME the caption TEXT\n"
    "  --mask MASK.png      also write the window shape: white where the window\n"
    "                       is kept, black where the mask cuts it away\n"
    "  --scale S            render for a screen of scale S (1 to 4; 2 for 200 %):\n"
    "                       the pictures hold S screen pixels per skin pixel\n"
    "  --help               show this text\n"
    "\n"
    "Exit status: 0 rendered, 1 the skin could not be created or a picture\n"
    "not written, 2 wrong arguments.\n";

std::optional<double> ParseSkinviewScale(const QString& text) {
    bool isNumber = false;
    const double scale = text.toDouble(&isNumber);
    // The negated range test also refuses NaN, since both comparisons are false for it; "2" gives
    // 2.0, while "0.5" and "abc" give nothing.
    if (!isNumber || !(scale >= 1.0 && scale <= 4.0)) {
        return std::nullopt;
    }
    return scale;
}

std::optional<SkinviewOptions> ParseSkinviewArguments(const QStringList& arguments,
                                                      QString& error) {
    SkinviewOptions options;
    QStringList positional;
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        // Help returns at once, skipping the count of plain arguments; an option error earlier in
        // the list has already been reported by then.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.help = true;
            return options;
        }
        // Anything not starting with "--", a single-dash word included, counts as a plain
        // argument.
        if (!argument.startsWith(QLatin1String("--"))) {
            positional.push_back(argument);
            continue;
        }
        // An option in last place has no value, which is an error; the value itself may start with
        // "--".
        if (index + 1 >= arguments.size()) {
            error = QStringLiteral("option %1 needs a value").arg(argument);
            return std::nullopt;
        }
        const QString& value = arguments[++index];
        if (argument == QLatin1String("--hover")) {
            // A repeated --hover or --down keeps only its last value, while --check, --disable and
            // --caption accumulate.
            options.hover = value;
        } else if (argument == QLatin1String("--down")) {
            options.down = value;
        } else if (argument == QLatin1String("--check")) {
            options.checked.push_back(value);
        } else if (argument == QLatin1String("--disable")) {
            options.disabled.push_back(value);
        } else if (argument == QLatin1String("--mask")) {
            options.maskOutputPath = value;
        } else if (argument == QLatin1String("--scale")) {
            const std::optional<double> scale = ParseSkinviewScale(value);
            if (!scale) {
                error = QStringLiteral("--scale needs a number from 1 to 4, not \"%1\"").arg(value);
                return std::nullopt;
            }
            options.scale = *scale;
        } else if (argument == QLatin1String("--caption")) {
            const qsizetype equals = value.indexOf(u'=');
            // Position 0 means an empty name and -1 means no equals sign, and both are refused.
            // The text may be empty or hold more equals signs, so "ok=a=b" gives the name "ok" and
            // the text "a=b".
            if (equals <= 0) {
                error = QStringLiteral("--caption needs NAME=TEXT, not \"%1\"").arg(value);
                return std::nullopt;
            }
            options.captions.emplace_back(value.left(equals), value.mid(equals + 1));
        } else {
            error = QStringLiteral("unknown option %1").arg(argument);
            return std::nullopt;
        }
    }
    if (positional.size() != 3) {
        error = QStringLiteral("expected DIR FILE OUT.png, got %1 plain arguments")
                    .arg(positional.size());
        return std::nullopt;
    }
    options.folder = positional[0];
    // The trailing slash lets the folder and the file name be joined by plain concatenation.
    if (!options.folder.endsWith(u'/')) {
        options.folder += u'/';
    }
    options.fileName = positional[1];
    options.outputPath = positional[2];
    return options;
}

} // namespace wgmouse
