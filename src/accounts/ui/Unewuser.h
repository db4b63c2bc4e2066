// TVformnewuser: creates a user (and gives the new user the sample bases). Accepted
// when a user was created; newuserid() then names it.
#pragma once

#include "mainwindow/ui/Uchrome.h"

class QLabel;
class QLineEdit;

class TVformnewuser : public TVchromedialog {
    Q_OBJECT
public:
    explicit TVformnewuser(TVdatamodule& dm, QWidget* parent = nullptr);

    int newuserid() const { return newuserid_; }

    QLabel* VLexplanation = nullptr;
    QLineEdit* VEuser = nullptr;
    QLineEdit* VEpassword = nullptr;
    QLineEdit* VEconfirmpassword = nullptr;
    TVlistboxbutton* VLBok = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;

private:
    void VLBokClick();

    TVdatamodule& dm_;
    int newuserid_ = 0;
};
