/*
 * A linear search of the table; an empty table gives -1.
 */
#include "skin/index_of_name.h"

namespace wgmouse {

int IndexOfName(const QString& name, const QStringList& table) {
    for (qsizetype index = 0; index < table.size(); ++index) {
        if (table[index] == name) {
            return int(index);
        }
    }
    return -1;
}

} // namespace wgmouse
