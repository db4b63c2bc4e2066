// The rotating hints of the main window's bottom line, read from lxhints.ini.
//
// Each line of the file is N;;text, N choosing the list: 1 home page, 2 manager,
// 3 statistics pages, 4 and 5 learning session.
#pragma once

#include <array>
#include <QString>
#include <QStringList>

class BottomHints {
public:
    static constexpr int listcount = 5;

    // Reads the file into the five lists (an absent file leaves them empty). Lines whose
    // number is not 1 to 5, and lines with an empty text, are skipped.
    void load(const QString& path);
    bool isempty() const;
    const QStringList& list(int context) const { return lists_.at(context - 1); }

    // Positions as stored in the settings (HINT1ID..HINT5ID): a value that is negative or
    // not a number starts its list again.
    void setposition(int context, const QString& stored);
    int position(int context) const { return positions_.at(context - 1); }

    bool shown = true;
    int context() const { return context_; }

    // Makes c the current context and moves its list to the next hint (after the last
    // one back to the first). Returns the hint to show; empty when there is none (no
    // such context, an empty list) or hints are switched off.
    QString next(int c);
    // The hint of the current context again, without moving on (a stored position beyond
    // the list starts it again at the first hint).
    QString current();

private:
    std::array<QStringList, listcount> lists_;
    std::array<int, listcount> positions_{};
    int context_ = 0;
};
