// TVFlog: the login dialog. Accepted when a user has logged in (currentuserid and
// USERID are then set).
#pragma once

#include "mainwindow/ui/Uchrome.h"

class QComboBox;
class QLineEdit;
class TVlinklabel;

class TVFlog : public TVchromedialog {
    Q_OBJECT
public:
    // Built before the database is open, the dialog lists the users once preselect() runs.
    explicit TVFlog(TVdatamodule& dm, QWidget* parent = nullptr);

    // Selects the user stored under USERID, or the first one by name.
    void preselect();

    QComboBox* VDBCBuser = nullptr;
    TVpicturebutton* VIselectuser = nullptr;
    QLineEdit* VEpassword = nullptr;
    TVlinklabel* Vadduser = nullptr;
    TVlinklabel* VLsetpassword = nullptr;
    TVlistboxbutton* VLBok = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;

private:
    void filllist();
    void selectuser(int id);
    void VLBokClick();
    void VadduserClick();
    void VLsetpasswordClick();

    TVdatamodule& dm_;
};
