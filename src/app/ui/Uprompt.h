// TVformprompt: the program's message dialog (an information with "OK", or a question
// with "OK" and "Cancel"). Closing it any other way than with "OK" is Cancel.
#pragma once

#include "mainwindow/ui/Uchrome.h"

class QLabel;

class TVformprompt : public TVchromedialog {
    Q_OBJECT
public:
    TVformprompt(bool question, const QString& text, QWidget* parent = nullptr);

    QLabel* VIpicture = nullptr;
    QLabel* VLtext = nullptr;
    TVlistboxbutton* VLBok = nullptr;
    TVlistboxbutton* VLBcancel = nullptr; // hidden for an information
};
