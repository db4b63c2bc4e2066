#include "mainwindow/wraptext.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Where a line of rest breaks: the first length k (1 <= k <= rest's length) whose prefix
// is wider than width, or 0 when the whole rest fits. The width of a prefix never
// shrinks as characters are added, so the first overflowing prefix is found from an
// estimate (the characters' own advances added up) with a few exact measurements around
// it, instead of measuring every prefix from the first character on.
class Tlinebreaker {
public:
    Tlinebreaker(const QString& text, int width, const QFontMetrics& metrics)
        : text_(text), width_(width), metrics_(metrics), estimate_(text.size() + 1, 0) {
        // Texts repeat few characters: measure each once.
        QHash<char16_t, int> advances;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            auto at = advances.constFind(c);
            if (at == advances.cend()) at = advances.insert(c, metrics.horizontalAdvance(text[i]));
            estimate_[i + 1] = estimate_[i] + *at;
        }
    }

    // rest is text from start on.
    qsizetype firstoverflow(qsizetype start) {
        start_ = start;
        measured_.clear();
        const qsizetype length = text_.size() - start;
        // The estimate's first overflowing length.
        const qint64 base = estimate_[start];
        qsizetype guess =
            std::upper_bound(estimate_.begin() + start + 1, estimate_.end(), base + width_) -
            estimate_.begin() - start;
        if (guess > length) {
            if (!overflows(length)) return 0; // the whole rest fits
            guess = length;
        }
        qsizetype fits = 0;        // the longest prefix known to fit (0: none measured)
        qsizetype over = length + 1; // the shortest prefix known to overflow
        if (overflows(guess)) {
            over = guess;
            for (qsizetype step = 1; over - step >= 1; step *= 2) {
                if (!overflows(over - step)) {
                    fits = over - step;
                    break;
                }
                over -= step;
            }
        } else {
            fits = guess;
            for (qsizetype step = 1;; step *= 2) {
                if (fits + step >= length) {
                    if (!overflows(length)) return 0;
                    over = length;
                    break;
                }
                if (overflows(fits + step)) {
                    over = fits + step;
                    break;
                }
                fits += step;
            }
        }
        while (over - fits > 1) {
            const qsizetype middle = (fits + over) / 2;
            if (overflows(middle))
                over = middle;
            else
                fits = middle;
        }
        return over;
    }

private:
    bool overflows(qsizetype k) {
        if (k <= 0) return false;
        for (const auto& [length, wide] : measured_)
            if (length == k) return wide;
        const bool wide = metrics_.horizontalAdvance(text_.mid(start_, k)) > width_;
        measured_.emplace_back(k, wide);
        return wide;
    }

    const QString& text_;
    const int width_;
    const QFontMetrics& metrics_;
    std::vector<qint64> estimate_; // estimate_[i]: the advances of the first i characters
    qsizetype start_ = 0;
    std::vector<std::pair<qsizetype, bool>> measured_;
};

} // namespace

Twrappedtext wraplines(const QString& text, int width, const QFontMetrics& metrics,
                       bool keepspaces, int maxheight) {
    Twrappedtext result;
    const int lineheight = metrics.height();
    // More lines than this are higher than maxheight.
    const qsizetype maxlines = std::max(maxheight, 0) / std::max(lineheight, 1);
    Tlinebreaker breaker(text, width, metrics);
    qsizetype start = 0;
    int breaks = 0;
    for (;;) {
        const qsizetype over = breaker.firstoverflow(start);
        if (over == 0) break;
        // The last space up to and including the first character that no longer fits.
        const qsizetype lastspace = text.lastIndexOf(QLatin1Char(' '), start + over - 1);
        if (lastspace < start) break; // nowhere to break: the rest stays on one line
        result.lines << text.mid(start, lastspace - start + (keepspaces ? 1 : 0));
        start = lastspace + 1;
        ++breaks;
        if (result.lines.size() > maxlines) {
            result.overflowed = true;
            break;
        }
    }
    if (!result.overflowed && (start < text.size() || breaks > 0)) result.lines << text.mid(start);
    result.height = lineheight * int(result.lines.size());
    return result;
}

Twrappedtext wraptext(const QString& text, int width, const QFontMetrics& metrics) {
    return wraplines(text, width, metrics, false);
}

Twrappedtext wraptextkeepspaces(const QString& text, int width, const QFontMetrics& metrics) {
    return wraplines(text, width, metrics, true);
}
