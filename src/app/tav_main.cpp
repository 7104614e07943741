// The desktop program. Until the main window arrives it starts and ends at once.

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    return 0;
}
