// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace okved {

// A shared library opened while the program runs rather than by the loader at start: what it
// maps and relocates is paid for by the first code that needs it. It stays open until the
// process ends, so that what it gave out stays valid.
class SharedLibrary {
public:
    // Opens the library by the name the loader looks for (its SONAME), binding all of its
    // symbols at once and keeping them from the rest of the program. Throws std::runtime_error
    // naming the library and the loader's reason when it cannot be opened.
    explicit SharedLibrary(const char *name);

    // The function the library exports under the C name given, as a pointer of the type
    // `Function`, which must be the function's own. Throws std::runtime_error naming the
    // function and the library when the library has no such function.
    template <typename Function> Function *function(const char *name) const
    {
        return reinterpret_cast<Function *>(symbol(name));
    }

private:
    void *symbol(const char *name) const;

    std::string m_name;
    void *m_handle;
};

} // namespace okved
