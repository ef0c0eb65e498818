#pragma once

#include <QString>
#include <QStringList>

namespace wgmouse {

// The index of the first name in table that equals name exactly (letter
// case counts), or -1: how skin owners dispatch on a control's Name.
int IndexOfName(const QString& name, const QStringList& table);

} // namespace wgmouse
