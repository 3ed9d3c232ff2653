// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace okved {

// Replaces the file at `path` with `bytes`, whole or not at all: they go to a new file beside it,
// which takes the old one's place only once every byte is written and on disk. On failure (a full
// disk, a file-size limit, no permission) the old file is as it was, nothing new stays behind,
// and the result is the system's reason.
std::optional<QString> replaceFileWith(const QString &path, QByteArrayView bytes);

} // namespace okved
