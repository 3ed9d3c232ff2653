// SPDX-License-Identifier: MIT
#pragma once

#include "core/edition.h"
#include "core/transitionkey.h"

#include <cstdlib>

// The key the tests read: the built-in one from OK 029-2001 to OK 029-2014, found by its ends, so
// that another key built in beside it changes nothing the tests hold of this one.
inline const okved::TransitionKey &key2001To2014()
{
    for (const okved::TransitionKey *key : okved::TransitionKey::builtIn()) {
        if (&key->oldEdition() == &okved::Edition::ok2001()
            && &key->newEdition() == &okved::Edition::ok2014())
            return *key;
    }
    std::abort(); // the program is built with no such key
}
