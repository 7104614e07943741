#pragma once
// The widgets the tool dialogs are made of, each named by `objectName` (the
// tests find them by name). GUI thread only.

#include <QString>
#include <Qt>

class QLabel;
class QLineEdit;
class QWidget;

// A label; `alignment` empty keeps QLabel's own (left, vertically centred).
QLabel* namedLabel(const QString& objectName, const QString& text, QWidget* parent, Qt::Alignment alignment = {});

// A one-line field wide enough for `widest`, with `hint` as its tool tip when
// not empty.
QLineEdit* numberField(const QString& objectName, const QString& widest, QWidget* parent, const QString& hint = {});
