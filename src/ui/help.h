// The Help menu's pages: how to measure a club, the keyboard shortcuts, and About.
#pragma once

#include <QDialog>
#include <QWidget>
#include <memory>

namespace clubdeco::ui {

/// A small side view of a club's tapered section with its three measurements marked.
class TClubSectionDrawing : public QWidget {
  public:
    explicit TClubSectionDrawing(QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

/// "How to measure a club": what Diameter 1, Diameter 2 and Distance mean, with the drawing.
std::unique_ptr<QDialog> MakeMeasureHelp(QWidget* parent);
/// The keyboard shortcuts of the window and its menus.
std::unique_ptr<QDialog> MakeShortcutsHelp(QWidget* parent);
/// The program's name, version and licence.
std::unique_ptr<QDialog> MakeAbout(QWidget* parent);

} // namespace clubdeco::ui
