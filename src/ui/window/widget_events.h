#pragma once
// Handlers for widget events that Qt offers no signal for, named the way the
// windows' handlers are: the "Exit" of an edit field and the "Click" of a label.
// Each handler lives as long as its widget. GUI thread only.

#include <functional>

class QWidget;

// Runs when the widget loses the keyboard focus to another control of the
// program (Tab, a click on another field or on a button, which then sees the
// handler's effect before its own click). Focus lost only because another
// application's window became active or a popup menu opened does not count: the
// user has not left the field.
void onFocusExit(QWidget& widget, std::function<void()> handler);

// Runs when the left mouse button is released over the widget.
void onClick(QWidget& widget, std::function<void()> handler);
