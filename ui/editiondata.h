// SPDX-License-Identifier: MIT
#pragma once

#include "core/edition.h"

#include <QVariant>

// An edition carried in a widget item's or an action's data within the run: the edition itself,
// never its id to be looked up again. The editions live for the whole run, so the pointer stays
// good as long as any widget holds it.
inline QVariant editionData(const okved::Edition &edition)
{
    return QVariant::fromValue(&edition);
}

// The edition `data` carries, or nullptr for data that carries none.
inline const okved::Edition *editionOfData(const QVariant &data)
{
    return data.value<const okved::Edition *>();
}
