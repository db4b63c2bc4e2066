/*
 * Finds a loaded shared library by the start of its file name. It walks every loaded object with
 * dl_iterate_phdr, and because the callback returns 0 the walk goes on, so the last match wins.
 */
#include "loadedlibraries.h"

#include <link.h>

QByteArray loadedlibrary(const char* prefix)
{
    struct Query {
        const char* prefix;
        QByteArray found;
    } query{prefix, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* q = static_cast<Query*>(data);
            const QByteArray path(info->dlpi_name ? info->dlpi_name : "");
            // The text after the last slash. With no slash, lastIndexOf gives -1 and the whole
            // path is kept.
            const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
            if (name.startsWith(q->prefix)) q->found = name;
            return 0;
        },
        &query);
    return query.found;
}
