#pragma once

// The About window: the program's name, description, the maker's contact block, the version with its
// build, and a disclaimer; when the program keeps its files away from its own folder, also where they
// are. It exists only while it is shown (showAbout).

#include "text/paths.h"

#include <QDialog>
#include <QPixmap>

class QLabel;
class QLayout;
class QPushButton;

// The three pictures of the window: the program's picture (32×32), the maker's logo (64×32) and the
// large picture on the right (229×289).
struct AboutPictures
{
    QPixmap program;
    QPixmap logo;
    QPixmap large;
};

// The pictures showAbout uses.
AboutPictures standardAboutPictures();

class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    // filesFolder: where the settings and pages are kept; named in the window when it is not the
    // program's own folder.
    explicit AboutDialog(const AboutPictures &pictures, QWidget *parent = nullptr,
                         const QString &filesFolder = ::filesFolder());

    // The note on where the files are kept, as rich text with a link that opens the folder; empty when
    // they lie beside the program.
    static QString filesFolderNote(const QString &filesFolder, const QString &programFolder);

    // "v04.07 (B37)": the release of the version text and the build of the executable.
    static QString versionLabelText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createPanel(const AboutPictures &pictures, const QString &filesFolder);
    QLayout *createTextColumn(QWidget *panel, const AboutPictures &pictures, const QString &filesFolder);
    QLayout *createPictureColumn(QWidget *panel, const AboutPictures &pictures);
    void onVersionPressed();

    QLabel *m_version = nullptr;
    QPushButton *m_okButton = nullptr;
};

// Shows the About window modally, centred on the screen, and frees it when it closes.
void showAbout(QWidget *parent = nullptr);
