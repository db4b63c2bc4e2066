// TVFlearningoptions: the learning and retaining options of one direction of the current
// base, on two tabs, with their conditions grids; stored when confirmed with OK.
#pragma once

#include "learning/optionsdialog.h"
#include "mainwindow/ui/Uchrome.h"

#include <QLabel>
#include <QListWidget>

class QTabWidget;

// A label that shows a hint while the mouse rests on it.
class TVhintlabel : public QLabel, public Thintsource {
    Q_OBJECT
public:
    explicit TVhintlabel(const QString& text, QWidget* parent = nullptr) : QLabel(text, parent) {}
    void sethint(const QString& caption, const QString& text) {
        Thintsource::sethint(this, caption, text);
    }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// A conditions grid: one drawn line per condition, small type, fixed words in navy and
// variable parts in red, the arrow with its delay above it.
class TVconditiongrid : public QListWidget, public Thintsource {
    Q_OBJECT
public:
    explicit TVconditiongrid(QWidget* parent = nullptr);
    void sethint(const QString& caption, const QString& text) {
        Thintsource::sethint(this, caption, text);
    }
    // Replaces the lines, keeping the current row where it still exists.
    void setlines(const QList<Tconditionline>& lines);
    const QList<Tconditionline>& lines() const { return lines_; }

    static QFont linefont(); // 7-point
    static constexpr int rowheight = 22;
    static constexpr int arrowlength = 55;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QList<Tconditionline> lines_;
};

class TVFlearningoptions : public TVchromedialog {
    Q_OBJECT
public:
    // For direction (0 or 1) of the data module's current base.
    TVFlearningoptions(TVdatamodule& dm, int direction, QWidget* parent = nullptr);

    const Tlearningoptionsmodel& model() const { return model_; }

    QTabWidget* VPCoptions = nullptr;
    QWidget* VPtabs = nullptr;
    // LEARNING OPTIONS
    QLabel* VLcountofcorrectanswers = nullptr;
    TVpicturebutton* VIcorrectanswerup = nullptr;
    TVpicturebutton* VIcorrectanswerdown = nullptr;
    TVtickbox* VIonlysuccessiveanswers = nullptr;
    TVconditiongrid* VDGlearningoptions = nullptr;
    TVlistboxbutton* VLBlearningedit = nullptr;
    TVlistboxbutton* VLBloadlearningdefaultoptions = nullptr;
    // RETAINING OPTIONS
    QLabel* VLcountofretainstages = nullptr;
    TVpicturebutton* VLcountofretainstagesup = nullptr;
    TVpicturebutton* VLcountofretainstagesdown = nullptr;
    TVconditiongrid* VDGretainingoptions = nullptr;
    TVlistboxbutton* VLBretainingedit = nullptr;
    TVlistboxbutton* VLBloadretainingdefaultoptions = nullptr;
    // bottom
    TVlistboxbutton* VLBloadfromfile = nullptr;
    TVlistboxbutton* VLBsavetofile = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;
    TVlistboxbutton* VLBok = nullptr;

    void VLBlearningeditClick();
    void VLBretainingeditClick();

private:
    QWidget* buildlearningpage();
    QWidget* buildretainingpage();
    void refresh();
    void VLBokClick();

    TVdatamodule& dm_;
    Tlearningoptionsmodel model_;
};
