// The gallery's page registry. A page is a name and a function that builds its widget
// (a panel, or a whole dialog). Add a page from any gallery/page_*.cpp:
//
//   GALLERYPAGE(myform, "my form")
//   {
//       return new TVmyform(gallerydatabase().dm());
//   }
//
// The pages appear in the order of their names.
#pragma once

#include <functional>
#include <QString>
#include <QWidget>

class TestDatabase;

using Tgallerybuilder = std::function<QWidget*()>;

void addgallerypage(const QString& name, Tgallerybuilder build);

// A data module on a fresh copy of the delivered database with one user ("gallery")
// logged in, created on first use; for pages whose forms need one.
TestDatabase& gallerydatabase();
// The gallery user's first base; the sample bases are created on first use.
int galleryfirstbase();

struct Tgalleryregistrar {
    Tgalleryregistrar(const char* name, Tgallerybuilder build) {
        addgallerypage(QString::fromUtf8(name), std::move(build));
    }
};

#define GALLERYPAGE(id, name)                                                                      \
    static QWidget* gallerybuild_##id();                                                           \
    static const Tgalleryregistrar galleryregistrar_##id(name, gallerybuild_##id);                 \
    static QWidget* gallerybuild_##id()
