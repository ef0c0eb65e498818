/*
 * Builds the versioned top object every --json command starts from, prints objects as single
 * compact flushed lines, and turns an absent optional number into JSON null.
 */
#include "json_output.h"

#include <QJsonDocument>

namespace wgmouse::ctl {

QJsonObject VersionedObject(int version) {
    return QJsonObject{{QStringLiteral("version"), version}};
}

void PrintJsonLine(QTextStream& stream, const QJsonObject& object) {
    stream << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << Qt::endl;
}

QJsonValue NumberOrNull(std::optional<int> value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

} // namespace wgmouse::ctl
