/*
 * Cuts picture strips from the compiled-in resources into sets of equal-size pictures, and caches
 * whole named pictures, all in one store made on first use. imagelist() builds a set from its
 * table entry the first time it is asked for and then returns a reference into the store.
 * chromepicture() caches each name's picture the same way. The store is deleted when the
 * application object goes, so references taken from it must not be used after that.
 */
#include "mainwindow/ui/lximages.h"

#include <array>
#include <QCoreApplication>
#include <QHash>
#include <QPainter>

TVimagelist::TVimagelist(const QString& name, QSize size, int count) : name_(name), size_(size) {
    // A set is one picture strip: its pictures side by side from left to right.
    const QPixmap strip(QStringLiteral(":/pictures/%1.png").arg(name));
    for (int i = 0; i < count; ++i) {
        // A missing strip, or a slot past its right end, gives a transparent blank, so the set
        // always has count pictures: a 48-wide strip with 24-wide pictures and count 8 gives
        // pictures 0 and 1, and six blanks.
        if (!strip.isNull() && (i + 1) * size.width() <= strip.width())
            pictures_ << strip.copy(i * size.width(), 0, size.width(), size.height());
        else {
            QPixmap blank(size);
            blank.fill(Qt::transparent);
            pictures_ << blank;
        }
    }
}

QPixmap TVimagelist::picture(int index) const {
    if (index >= 0 && index < pictures_.size()) return pictures_[index];
    // A default-constructed list has an invalid size, so it falls back to 1 x 1.
    QPixmap blank(size_.isValid() ? size_ : QSize(1, 1));
    blank.fill(Qt::transparent);
    return blank;
}

namespace {

// Everything loaded, kept until the application object goes (pixmaps must not outlive it).
struct Tpicturestore {
    std::array<TVimagelist, 10> sets;
    std::array<bool, 10> loaded{};
    QHash<QString, QPixmap> pictures;
};
Tpicturestore* store = nullptr;

Tpicturestore& picturestore() {
    if (!store) {
        store = new Tpicturestore;
        // Runs when the application object is destroyed; resetting store lets a later call build a
        // new one.
        qAddPostRoutine([] {
            delete store;
            store = nullptr;
        });
    }
    return *store;
}

} // namespace

const TVimagelist& imagelist(Timageset set) {
    struct Tsetinfo {
        const char* name;
        int width, height, count;
    };
    static const std::array<Tsetinfo, 10> sets = {{
        {"Vimagelist1", 24, 24, 8},
        {"Vimagelist5", 17, 16, 2},
        {"Vimagelist4", 15, 28, 2},
        {"VILmark", 12, 12, 4},
        {"VIsmallarrows", 17, 10, 4},
        {"VIsmallarrowsbk", 17, 10, 4},
        {"VILfont", 22, 22, 2},
        {"VILcalender", 16, 16, 2},
        {"VILarrowdowngrayborder", 20, 24, 2},
        {"VILdirections", 22, 19, 4},
    }};
    Tpicturestore& ps = picturestore();
    // The enum's value indexes both the table above and the store, so their order must follow
    // Timageset.
    const auto i = size_t(set);
    if (!ps.loaded[i]) {
        const Tsetinfo& s = sets[i];
        ps.sets[i] = TVimagelist(QString::fromLatin1(s.name), QSize(s.width, s.height), s.count);
        ps.loaded[i] = true;
    }
    return ps.sets[i];
}

QPixmap chromepicture(const QString& name) {
    Tpicturestore& ps = picturestore();
    auto it = ps.pictures.find(name);
    if (it == ps.pictures.end())
        it = ps.pictures.insert(name, QPixmap(QStringLiteral(":/pictures/%1.png").arg(name)));
    return *it;
}
