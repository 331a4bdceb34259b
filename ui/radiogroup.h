#pragma once

// A group of radio buttons with one chosen item, as the input forms use them: the item list can be
// replaced (also from one comma-separated language text), -1 means nothing chosen, items can be
// enabled one by one, and currentIndexChanged(index) fires whenever the chosen item really changes — by the
// user or by code. A change that must not fire is made under a QSignalBlocker on the group.

#include <QColor>
#include <QGroupBox>
#include <optional>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

// The navy of the lubricator lists.
inline constexpr QRgb kLubricatorItemColour = 0xFF000080;

class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit RadioGroup(const QString &title, QWidget *parent = nullptr);

    void setItems(const QStringList &items); // chooses nothing
    QStringList items() const;
    int count() const;

    int currentIndex() const { return m_index; }
    void setCurrentIndex(int index);

    void setColumns(int columns);
    int columns() const { return m_columns; }

    void setItemEnabled(int index, bool enabled);
    bool isItemEnabled(int index) const;
    QString itemText(int index) const;
    void setItemText(int index, const QString &text);
    QRadioButton *button(int index) const;
    // The text colour of the items, also of those a later setItems() makes.
    void setItemTextColour(const QColor &colour);

    // Fixed row height and first-row offset, for the borderless lists beside a picture.
    void setRowHeight(int pixels, int topOffset);
    // Without frame and title: the items alone, for a list inside a group box of its own.
    void setBorderless(bool borderless);
    // Borderless, and without the room the style keeps for a frame: the items alone fill the group, for
    // a row of choices in a page of its own that has no pixel to spare.
    void setFrameless();
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

signals:
    void currentIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void relayout();
    void updateTabStop();
    void onToggled(int id, bool checked);
    void paintItemText(QRadioButton *item) const;

    QButtonGroup *m_buttons;
    QGridLayout *m_grid;
    QList<QRadioButton *> m_items;
    int m_index = -1;
    int m_columns = 1;
    int m_rowHeight = 0;
    bool m_borderless = false;
    bool m_frameless = false;
    std::optional<QColor> m_itemColour;
};
