// SPDX-License-Identifier: MIT
#include "settings/wholefile.h"

#include <QSaveFile>

namespace okved {

std::optional<QString> replaceFileWith(const QString &path, QByteArrayView bytes)
{
    // Unbuffered, so that every write reaches the system at once. A buffered write of a few
    // kilobytes reports all of them taken; the disk refuses them only when commit() flushes the
    // buffer, and QSaveFile (Qt 6.4) does not check that flush: the cut file would take the old
    // one's place and the save would say it went well.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // A write the disk cuts short returns what it wrote, with no reason; the next one fails with
    // it ("No space left on device", "File too large").
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return file.errorString();
        done += written;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace okved
