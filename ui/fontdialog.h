#pragma once

// The font window: the installed text fonts on the left, a sample in the selected font on the right
// (Latin, digits, Chinese, Thai and Russian, the scripts the interface has to show), OK and Cancel
// below. It is created once and shown modally on demand (exec()); it keeps its selection between
// openings. The caller selects the current interface font before showing it and applies
// selectedFontName() when it closes with Accepted.

#include <QDialog>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

class FontDialog : public QDialog
{
    Q_OBJECT
public:
    // Lists the installed text fonts (textFontFamilies()).
    explicit FontDialog(QWidget *parent = nullptr);
    // Lists the given families, in this order.
    explicit FontDialog(const QStringList &families, QWidget *parent = nullptr);

    // Selects the entry of this name, letter case ignored, shows it in the sample and gives the list
    // that font; a name not in the list changes nothing.
    void selectFontByName(const QString &name);
    // The selected entry; empty only when no font is installed at all.
    QString selectedFontName() const;

    // The caption and the Cancel button in the current language; the OK button keeps "OK".
    void retranslate();
    void setCaption(const QString &caption);
    void setCancelText(const QString &text);

    // The sample text's lines before a font is selected.
    static const QStringList &sampleLines();

    void setVisible(bool visible) override;

private:
    void setupWindow(const QStringList &families);
    QWidget *createButtonPanel();
    void onFontSelected();
    void showSample();

    QListWidget *m_fonts = nullptr;
    QPlainTextEdit *m_sample = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    bool m_sampleStale = true; // the sample is written when the window is shown
};
