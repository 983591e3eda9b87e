#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace sweepwell::shell {

// The edges of its container a control keeps its distance to when the container is resized.
struct Anchors {
    bool Left = true;
    bool Top = true;
    bool Right = false;
    bool Bottom = false;
};

// Where a control laid out at design within a container of designSize goes when the container
// is now large: anchored to both edges of an axis it stretches, anchored to the far edge only it
// moves with it, otherwise it stays.
[[nodiscard]] QRect AnchoredGeometry(const QRect& design, const QSize& designSize, const QSize& now,
                                     const Anchors& anchors);

// Keeps the controls of one container at their anchored places whenever the container resizes.
class AnchorLayout final : public QObject {
public:
    // designSize is the container's size the controls' design geometries are measured in.
    AnchorLayout(QWidget& container, QSize designSize);

    // Places control at design (for the container's current size) and keeps it anchored.
    void Add(QWidget& control, const QRect& design, const Anchors& anchors);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QWidget* Control;
        QRect Design;
        Anchors Edges;
    };

    void Place(const Entry& entry) const;

    QWidget& container_;
    QSize designSize_;
    std::vector<Entry> entries_;
};

}  // namespace sweepwell::shell
