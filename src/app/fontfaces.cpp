#include "app/fontfaces.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <tuple>

namespace {

bool guiapplication() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QFontDatabase::WritingSystem writingsystemforcharset(int charset) {
    switch (charset) {
    case 2: return QFontDatabase::Symbol;
    case 128: return QFontDatabase::Japanese;
    case 129:
    case 130: return QFontDatabase::Korean;
    case 134: return QFontDatabase::SimplifiedChinese;
    case 136: return QFontDatabase::TraditionalChinese;
    case 161: return QFontDatabase::Greek;
    case 163: return QFontDatabase::Vietnamese;
    case 177: return QFontDatabase::Hebrew;
    case 178: return QFontDatabase::Arabic;
    case 204: return QFontDatabase::Cyrillic;
    case 222: return QFontDatabase::Thai;
    default: return QFontDatabase::Latin; // ANSI, MAC, Turkish, Baltic, East Europe, OEM
    }
}

bool hasbold(const QString& family) {
    const QStringList styles = QFontDatabase::styles(family);
    for (const QString& style : styles)
        if (QFontDatabase::weight(family, style) >= QFont::DemiBold) return true;
    return false;
}

} // namespace

const QList<int>& charsettablenumbers() {
    static const QList<int> numbers = {0,   1,   2,   77,  128, 129, 130, 134, 136, 161,
                                       162, 163, 177, 178, 186, 204, 222, 238, 255};
    return numbers;
}

QString installedfontface(const QString& face) {
    if (!guiapplication() || face.isEmpty()) return face;
    // The font database lists generic aliases ("Sans Serif", "Monospace") beside the real
    // faces, with Latin only: what they offer is what the face drawn in their place offers.
    const QString drawn = QFontInfo(QFont(face)).family();
    return !drawn.isEmpty() && QFontDatabase::families().contains(drawn) ? drawn : face;
}

bool faceofferscharset(const QString& face, int charset) {
    if (charset == 1) return true;
    if (!guiapplication()) return false;
    return QFontDatabase::writingSystems(installedfontface(face))
        .contains(writingsystemforcharset(charset));
}

QString widestfontface(const QList<int>& charsets, const QStringList& preferred) {
    if (!guiapplication()) return {};
    const QString systemface =
        installedfontface(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    // Larger is better, field by field; families() comes sorted by name, so among equals
    // the first by name stays.
    using Score = std::tuple<int, bool, int>;
    auto rank = [&](const QString& family, const QList<QFontDatabase::WritingSystem>& systems) {
        int offered = 0;
        for (int charset : charsets)
            if (charset != 1 && systems.contains(writingsystemforcharset(charset))) ++offered;
        int preference = 0;
        const qsizetype p = preferred.indexOf(family);
        if (p >= 0)
            preference = int(preferred.size() - p) + 1;
        else if (family == systemface)
            preference = 1;
        return Score{offered, !QFontDatabase::isFixedPitch(family), preference};
    };
    QString best;
    Score bestscore{-1, false, 0};
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family) || !QFontDatabase::isSmoothlyScalable(family))
            continue;
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        if (systems.isEmpty() || (systems.size() == 1 && systems[0] == QFontDatabase::Symbol))
            continue;
        if (!hasbold(family)) continue;
        const Score s = rank(family, systems);
        // An alias is no face of its own (asked last: it loads a font).
        if (s > bestscore && installedfontface(family) == family) {
            best = family;
            bestscore = s;
        }
    }
    return best;
}
