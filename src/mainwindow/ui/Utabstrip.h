// Tab strips: the page control's own tabs are hidden and a strip of drawn tabs on a panel
// above it switches its pages. Each strip keeps its own page control; build as many as
// needed.
#pragma once

#include "mainwindow/ui/lxdraw.h"

#include <QHash>
#include <QPointer>
#include <QTabWidget>
#include <QWidget>

// Which strip it is: says where the tabs are packed and which hover texts they show.
enum class Tstripkind {
    mainwindow,      // HOME / MANAGER / STATISTICS, packed right
    statistics,      // the statistics pages, packed left
    elementeditor,   // packed left, no hover texts
    learningoptions, // packed left, no hover texts
    settings,        // packed left
};

Ttabpacking strippacking(Tstripkind kind);
// Caption -> hover text of a strip's tabs; a caption not listed shows no hint.
const QHash<QString, QString>& tabhinttexts(Tstripkind kind);

class TVtabstrip;

// One drawn tab of a strip.
class TVtab : public QWidget {
    Q_OBJECT
public:
    TVtab(TVtabstrip* strip, int page, const QString& caption, QWidget* parent);
    int page() const { return page_; }
    const QString& caption() const { return caption_; }
    Ttabstate state() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TVtabstrip* strip_;
    int page_;
    QString caption_;
    bool hovered_ = false;
};

// The strip: covers its panel (colour (163, 163, 163)), draws the filler and holds the tabs.
class TVtabstrip : public QWidget {
    Q_OBJECT
public:
    TVtabstrip(QTabWidget* pagecontrol, QWidget* panel, Ttabpacking packing,
               const QHash<QString, QString>& hinttexts);
    QTabWidget* pagecontrol() const { return pagecontrol_; }
    Ttabpacking packing() const { return packing_; }
    QString hinttext(const QString& caption) const { return hinttexts_.value(caption); }
    const QList<TVtab*>& tabs() const { return tabs_; }
    // Where the tabs end (left packing) or start (right packing).
    QRect tabsarea() const;
    void activate(int page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placetabs();

    QPointer<QTabWidget> pagecontrol_;
    Ttabpacking packing_;
    QHash<QString, QString> hinttexts_;
    QList<TVtab*> tabs_;
};

// Hides the page control's tabs and builds the strip on panel (replacing one built before
// on the same panel). The strip lives as long as the panel.
TVtabstrip* buildtabstrip(QTabWidget* pagecontrol, QWidget* panel, Tstripkind kind);
