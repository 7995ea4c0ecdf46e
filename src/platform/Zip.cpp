/*
 * Builds a ZIP archive wholly in memory through libzip. The archive is opened on a growable buffer
 * source that carries an extra reference, so the buffer survives when the archive handle is
 * closed. Each member is added as a buffer source over its own bytes, set to deflate, and dated
 * when `modified` is valid. zip_close then writes the archive into the buffer, which is read back
 * into a QByteArray. Any failed step discards the archive and returns an empty array, with
 * libzip's message in *error when error is not null.
 */
#include "platform/Zip.h"

#include <zip.h>

#include <memory>

namespace {
QString Zip_Error_Text(zip_error_t* e) { return QString::fromLocal8Bit(zip_error_strerror(e)); }

struct SourceFree {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;
}  // namespace

QByteArray Zip_Archive(const std::vector<ZipMember>& members, const QDateTime& modified, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error) *error = why;
        return QByteArray();
    };
    zip_error_t ze;
    zip_error_init(&ze);
    // The archive is written into a growing buffer source that outlives the archive handle.
    Source buffer(zip_source_buffer_create(nullptr, 0, 0, &ze));
    if (!buffer) {
        const QString why = Zip_Error_Text(&ze);
        zip_error_fini(&ze);
        return fail(why);
    }
    // The extra reference keeps the buffer alive after zip_close or zip_discard drop the archive's
    // reference; the unique_ptr releases the last one when the function returns.
    zip_source_keep(buffer.get());
    zip_t* za = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &ze);
    if (!za) {
        zip_source_free(buffer.get());  // drops the reference that zip_open_from_source did not take
        const QString why = Zip_Error_Text(&ze);
        zip_error_fini(&ze);
        return fail(why);
    }
    zip_error_fini(&ze);

    // 0 is only a placeholder, because an invalid `modified` skips zip_file_set_mtime below.
    const time_t mtime = modified.isValid() ? time_t(modified.toSecsSinceEpoch()) : time_t(0);
    for (const ZipMember& m : members) {
        // libzip reads the member's bytes at zip_close: they stay alive in `members` until then.
        zip_source_t* src = zip_source_buffer(za, m.data.constData(), zip_uint64_t(m.data.size()), 0);
        if (!src) {
            const QString why = QString::fromLocal8Bit(zip_strerror(za));
            zip_discard(za);
            return fail(why);
        }
        const QByteArray name = m.name.toUtf8();
        const zip_int64_t index = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source that zip_file_add rejected still belongs to the caller, so it is freed here
            // before the archive is discarded.
            zip_source_free(src);
            const QString why = QString::fromLocal8Bit(zip_strerror(za));
            zip_discard(za);
            return fail(why);
        }
        if (zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 0) != 0 ||
            (modified.isValid() && zip_file_set_mtime(za, zip_uint64_t(index), mtime, 0) != 0)) {
            const QString why = QString::fromLocal8Bit(zip_strerror(za));
            zip_discard(za);
            return fail(why);
        }
    }
    // zip_close is the step that compresses and writes every member into the buffer; if it fails
    // the handle stays open and must still be discarded.
    if (zip_close(za) != 0) {
        const QString why = QString::fromLocal8Bit(zip_strerror(za));
        zip_discard(za);
        return fail(why);
    }

    // Read the finished archive back out of the buffer source.
    zip_stat_t st;
    // The size comes from stat, and the source has to be opened before it can be read.
    if (zip_source_stat(buffer.get(), &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(buffer.get()) != 0)
        return fail(Zip_Error_Text(zip_source_error(buffer.get())));
    QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(buffer.get(), bytes.data(), st.size);
    zip_source_close(buffer.get());
    // A short read counts as a failure, so a partial archive is never returned.
    if (read < 0 || zip_uint64_t(read) != st.size) return fail(Zip_Error_Text(zip_source_error(buffer.get())));
    return bytes;
}
