#pragma once
// One entry of the combine sheet's list, the whole row one button: the selection mark, the
// colour swatch, the name and product, a link mark for a group, and its ports, pixels and width.
// It shows only what it is given; a click runs toggled().

#include "app/HoverButton.h"
#include "editor/groups/CombineSheetRules.h"

namespace vm {

class CombineCandidateRow : public HoverButton
{
    Q_OBJECT

public:
    CombineCandidateRow(const CombineCandidate &candidate, bool isSelected, QWidget *parent = nullptr);

    // Updates the row in place.
    void setCandidate(const CombineCandidate &candidate, bool isSelected);
    const CombineCandidate &candidate() const { return m_candidate; }
    bool isSelected() const { return m_selected; }

    // Where the link mark of a group is painted; empty for a lone screen.
    QRect linkSymbolRect() const;
    // The help the link mark shows when hovered; empty for a lone screen.
    QString linkHelp() const;
    QColor backgroundColor() const;
    QColor outlineColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void toggled();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Geometry;
    Geometry geometry() const;

    CombineCandidate m_candidate;
    bool m_selected = false;
};

} // namespace vm
