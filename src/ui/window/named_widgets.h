#pragma once
// Widgets made with their object names, which the tests find them by. A
// button made here is never a dialog's default, so Enter in a field does not
// press it. GUI thread only.

#include <QPushButton>
#include <QString>
#include <QWidget>

inline QPushButton* namedButton(const QString& objectName, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    return b;
}

template <class TWidget>
TWidget* namedWidget(const QString& objectName, QWidget* parent) {
    auto* widget = new TWidget(parent);
    widget->setObjectName(objectName);
    return widget;
}
