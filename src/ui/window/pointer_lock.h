#pragma once
// TPointerLock: while locked, the widgets it watches take no mouse button,
// wheel or key events (no pan, zoom or click), but still see the pointer move,
// so their read-outs keep working. GUI thread only.

#include <QObject>

class QWidget;

class TPointerLock : public QObject {
    Q_OBJECT
public:
    explicit TPointerLock(QObject* parent = nullptr) : QObject(parent) {}

    void watch(QWidget& widget);
    void setLocked(bool locked) { locked_ = locked; }
    bool isLocked() const { return locked_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool locked_ = false;
};
