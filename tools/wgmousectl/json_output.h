#pragma once

// What every --json output of wgmousectl shares. Each command's JSON is
// described by docs/schema/wgmousectl-<command>.schema.json and carries its
// schema's version in the "version" member of every object it prints. A
// member added keeps the version; anything a reader of the old form could
// trip over (a member removed, renamed, retyped or given another meaning)
// bumps it, together with the schema.

#include <QJsonObject>
#include <QJsonValue>
#include <QTextStream>
#include <optional>

namespace wgmouse::ctl {

inline constexpr int ShowJsonVersion = 1;
inline constexpr int DevicesJsonVersion = 1;
inline constexpr int MacrosJsonVersion = 1;
inline constexpr int WatchJsonVersion = 1;

// An object of a command's JSON with its version already in it.
QJsonObject VersionedObject(int version);

// Writes `object` compact on one line and flushes the stream, so that a
// reader at the other end of a pipe gets each object as soon as it is made.
void PrintJsonLine(QTextStream& stream, const QJsonObject& object);

// A number, or null where there is none.
QJsonValue NumberOrNull(std::optional<int> value);

} // namespace wgmouse::ctl
