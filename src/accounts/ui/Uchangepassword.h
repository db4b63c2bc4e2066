// TVFchangepassword: sets a user's password. Accepted when the new password was stored.
#pragma once

#include "mainwindow/ui/Uchrome.h"

class QLineEdit;

class TVFchangepassword : public TVchromedialog {
    Q_OBJECT
public:
    TVFchangepassword(TVdatamodule& dm, int userid, QWidget* parent = nullptr);

    QLineEdit* VEpassword = nullptr;
    QLineEdit* VEconfirmpassword = nullptr;
    TVlistboxbutton* VLBok = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;

private:
    void VLBokClick();

    TVdatamodule& dm_;
    int userid_;
};
