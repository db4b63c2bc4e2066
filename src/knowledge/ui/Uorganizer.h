// TVorganizer: the element manager, the MANAGER page of the main window. On the left the
// user's tree of folders and bases, on the right the elements of the displayed base with
// their check boxes and the commands under them. Checked elements are dragged within the
// grid to reorder them, or onto another base in the tree to move or copy them there. The
// rules are in Torganizer (knowledge/organizer.h).
#pragma once

#include "knowledge/organizer.h"

#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TVdatamodule;
class TVrowgrid;
class TVlinklabel;

class TVorganizer : public QWidget {
    Q_OBJECT
public:
    explicit TVorganizer(TVdatamodule& dm, QWidget* parent = nullptr);
    ~TVorganizer() override;

    // Each time the page is shown: the tree read again, the current base displayed.
    void open();
    Torganizer& organizer() { return organizer_; }

    // The full search from "search..": for base (0: all bases), returns true with the
    // found element and its base after "GO TO SELECTED ELEMENT".
    std::function<bool(int baseid, int& foundbase, int& foundelement)> fullsearch;

    // --- the commands
    void selectall();
    void deselectall();
    void removeclick();
    void clearclick();
    void editclick();
    void searchclick();
    void toggle(int row);
    // The end of a drag of the checked elements released at a global position.
    void dropat(const QPoint& globalpos);

    QTreeWidgetItem* itemof(const TBaseNode* node) const;

    QTreeWidget* Vtreeview = nullptr;
    QLabel* VLnote = nullptr;
    TVrowgrid* VDGgrid = nullptr;
    TVlinklabel* VLselectall = nullptr;
    TVlinklabel* VLdeselectall = nullptr;
    TVlinklabel* VLremove = nullptr;
    TVlinklabel* VLclaerlearningoptions = nullptr;
    TVlinklabel* VLedit = nullptr;
    TVlinklabel* VLsearch = nullptr;

    static constexpr int checkcolumn = 20;

signals:
    // "selected elements: " and the number of checked elements.
    void statuschanged(const QString& text);
    // Elements were removed, cleared, moved, copied, reordered or edited.
    void elementschanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshtree();
    void refreshgrid();
    void reportstatus();
    void afterchange(bool changed);
    void treeselectionchanged();
    // The base node under a global position, nullptr when there is none.
    TBaseNode* basenodeat(const QPoint& globalpos) const;
    bool overtextcolumn(const QPoint& globalpos) const;
    void dragmove(const QPoint& globalpos);
    void enddrag();

    TVdatamodule& dm_;
    Torganizer organizer_;
    std::unique_ptr<class Torganizerrows> rows_;
    bool refreshing_ = false;
    // The drag of checked elements.
    bool armed_ = false;
    bool dragging_ = false;
    QPoint presspoint_;
};
