/*
 * Computes control positions for a resized container and applies them through an event filter.
 * Each placement starts from the stored design geometry and not from the current one, so repeated
 * resizing adds up no error and a control squeezed to nothing gets its size back.
 */
#include "AnchorLayout.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace sweepwell::shell {
namespace {

struct Span {
    int Start;
    int Length;
};

// One axis: the distances to the anchored edges stay what they were at design.
Span AnchoredSpan(int start, int length, int designExtent, int extent, bool nearEdge,
                  bool farEdge) {
    // Start 10 and length 80 in a design extent of 100 leave 10 at the far side. At extent 150,
    // both edges give {10, 130} and the far edge alone gives {60, 80}.
    const int farDistance = designExtent - (start + length);
    if (nearEdge && farEdge) {
        return {start, std::max(0, extent - farDistance - start)};
    }
    if (farEdge) {
        return {extent - farDistance - length, length};
    }
    return {start, length};
}

}  // namespace

QRect AnchoredGeometry(const QRect& design, const QSize& designSize, const QSize& now,
                       const Anchors& anchors) {
    const Span x = AnchoredSpan(design.x(), design.width(), designSize.width(), now.width(),
                                anchors.Left, anchors.Right);
    const Span y = AnchoredSpan(design.y(), design.height(), designSize.height(), now.height(),
                                anchors.Top, anchors.Bottom);
    return {x.Start, y.Start, x.Length, y.Length};
}

AnchorLayout::AnchorLayout(QWidget& container, QSize designSize)
    : QObject(&container), container_(container), designSize_(designSize) {
    container_.installEventFilter(this);
}

// The entry keeps a bare pointer, so the control must exist for as long as the container can be
// resized.
void AnchorLayout::Add(QWidget& control, const QRect& design, const Anchors& anchors) {
    entries_.push_back({&control, design, anchors});
    Place(entries_.back());
}

bool AnchorLayout::eventFilter(QObject* watched, QEvent* event) {
    // The container already has its new size when this event arrives, so Place can read it.
    if (watched == &container_ && event->type() == QEvent::Resize) {
        for (const Entry& entry : entries_) {
            Place(entry);
        }
    }
    return QObject::eventFilter(watched, event);
}

void AnchorLayout::Place(const Entry& entry) const {
    entry.Control->setGeometry(
        AnchoredGeometry(entry.Design, designSize_, container_.size(), entry.Edges));
}

}  // namespace sweepwell::shell
