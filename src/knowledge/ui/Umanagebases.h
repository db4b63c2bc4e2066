// TVformmanagebases: the base manager ("BASE MANAGER"). It shows the user's tree of
// folders and bases (TBaseTree holds it and every rule), lets the user edit it, and
// writes everything on OK. Call loadtree(current base id) before exec(); afterwards
// baseresult() is the base to make current, -2 (OK with no base) or -1 (Cancel).
#pragma once

#include "knowledge/basetree.h"
#include "mainwindow/ui/Uchrome.h"

#include <functional>
#include <QTreeWidget>

class QLabel;
class TVdatamodule;
class TVlinklabel;

// The tree view: drags its own nodes and asks the owner what a drop would do.
class TVbasetreeview : public QTreeWidget {
    Q_OBJECT
public:
    explicit TVbasetreeview(QWidget* parent = nullptr);
    static TBaseNode* nodeof(const QTreeWidgetItem* item);
    TBaseNode* dragged() const { return dragged_; }

    std::function<Tdragcheck(TBaseNode* source, TBaseNode* target)> checkdrag;
    std::function<void(TBaseNode* source, TBaseNode* target)> dropped;
    std::function<void(const QString& hint)> draghint;
    // After every drag, dropped or not.
    std::function<void()> dragfinished;

protected:
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TBaseNode* dragged_ = nullptr;
};

class TVformmanagebases : public TVchromedialog {
    Q_OBJECT
public:
    explicit TVformmanagebases(TVdatamodule& dm, QWidget* parent = nullptr);

    void loadtree(int currentbaseid);
    int baseresult() const { return result_; }
    TBaseTree& tree() { return tree_; }
    // Shows the tree as it stands now (after every change).
    void refreshview();
    QTreeWidgetItem* itemof(const TBaseNode* node) const;

    // --- seams (the program opens the folder and base dialogs)
    // Asks for a folder name under title; false on Cancel.
    std::function<bool(const QString& title, QString& name)> askfoldername;
    // Opens the base dialog on record under title; false on Cancel.
    std::function<bool(const QString& title, TBaseParameters& record)> editbase;
    // The detailed information about a stored base (TVFmanagergeneralsummary).
    std::function<void(int baseid)> showbasesummary;

    // --- controls
    QLabel* VLhint;
    TVbasetreeview* Vtreeview;
    QWidget* VPshowdetailedinfo;
    TVlinklabel* VLshowdetailedinfo;
    TVlistboxbutton* VLBnewfolder;
    TVlistboxbutton* VLBnewbase;
    TVlistboxbutton* VLBedit;
    TVlistboxbutton* VLBremoveelement;
    TVlistboxbutton* VLBcancel;
    TVlistboxbutton* VLBok;

    // The handlers (buttons, double click), public for the form's callers and tests.
    void VLBnewfolderClick();
    void VLBnewbaseClick();
    void VLBeditClick();
    void VLBremoveelementClick();
    void VLBokClick();
    void VLBcancelClick();

protected:
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void selectionchanged();

    TVdatamodule& dm_;
    TBaseTree tree_;
    int result_ = -1;
    bool refreshing_ = false;
};
