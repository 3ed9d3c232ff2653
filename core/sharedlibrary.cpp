// SPDX-License-Identifier: MIT
#include "core/sharedlibrary.h"

#include <dlfcn.h>

#include <stdexcept>

namespace okved {

namespace {

// The loader's own account of its last failure; it has none when a symbol is merely absent.
std::string loaderReason()
{
    const char *reason = dlerror();
    return reason ? reason : "no reason given";
}

} // namespace

SharedLibrary::SharedLibrary(const char *name)
    : m_name(name), m_handle(dlopen(name, RTLD_NOW | RTLD_LOCAL))
{
    if (!m_handle)
        throw std::runtime_error("cannot load the library " + m_name + ": " + loaderReason());
}

void *SharedLibrary::symbol(const char *name) const
{
    dlerror();
    void *address = dlsym(m_handle, name);
    if (!address)
        throw std::runtime_error("the library " + m_name + " has no function " + name + ": "
                                 + loaderReason());
    return address;
}

} // namespace okved
