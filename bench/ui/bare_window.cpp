// The start-up baseline: a bare Qt program showing one window with about as many widgets as the main
// window has when its first activation ends (about 210, hidden ones and the parts of compound controls
// counted), quitting as soon as it has been shown.
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Options"))->addAction(QStringLiteral("SI"));
    auto *tabs = new QTabWidget(&window);
    auto *page = new QWidget(tabs);
    auto *grid = new QGridLayout(page);
    // Twelve groups of twelve controls: spin edits, edits, labels and radio buttons, as on the input tab.
    for (int g = 0; g < 12; ++g) {
        auto *group = new QGroupBox(QStringLiteral("Group %1").arg(g), page);
        auto *inner = new QGridLayout(group);
        for (int i = 0; i < 12; ++i) {
            QWidget *w = nullptr;
            switch (i % 4) {
            case 0:
                w = new QSpinBox(group);
                break;
            case 1:
                w = new QLineEdit(QStringLiteral("0.00"), group);
                break;
            case 2:
                w = new QLabel(QStringLiteral("Label"), group);
                break;
            default:
                w = new QRadioButton(QStringLiteral("Item"), group);
                break;
            }
            inner->addWidget(w, i / 2, i % 2);
        }
        grid->addWidget(group, g / 6, g % 6);
    }
    tabs->addTab(page, QStringLiteral("Page"));
    for (int t = 1; t < 6; ++t)
        tabs->addTab(new QWidget(tabs), QStringLiteral("Tab %1").arg(t));
    window.setCentralWidget(tabs);
    window.resize(792, 580);
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
