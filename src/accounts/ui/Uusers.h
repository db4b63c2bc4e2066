// TVFusers: the users dialog. Adds users, gives them new names, sets their passwords
// and deletes them with everything they own.
#pragma once

#include "accounts/users.h"
#include "mainwindow/ui/Uchrome.h"

class QTableWidget;

class TVFusers : public TVchromedialog {
    Q_OBJECT
public:
    explicit TVFusers(TVdatamodule& dm, QWidget* parent = nullptr);

    const QList<Cuser>& users() const { return users_; }
    // The selected entry, nullptr when there is none.
    const Cuser* selecteduser() const;

    QTableWidget* VDGgrid = nullptr;
    TVlistboxbutton* Vuseradd = nullptr;
    TVlistboxbutton* VLBuseredit = nullptr;
    TVlistboxbutton* VLBuserdelete = nullptr;
    TVlistboxbutton* VLBsetpassword = nullptr;
    TVlistboxbutton* VLBok = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    void VuseraddClick();
    void VLBusereditClick();
    void VLBuserdeleteClick();
    void VLBsetpasswordClick();
    void VLBokClick();

    TVdatamodule& dm_;
    QList<Cuser> users_;
};
