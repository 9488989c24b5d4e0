// The Qt application the printing commands need, on the offscreen platform: the command line
// runs without a display.
#pragma once

#include <memory>

class QGuiApplication;

namespace clubdeco {

/// Holds a QGuiApplication for its lifetime unless the process already has an application.
/// Qt's set-up calls setlocale(LC_ALL, ""): our number text does not depend on the C locale.
class TGuiApplication {
  public:
    TGuiApplication();
    ~TGuiApplication();
    TGuiApplication(const TGuiApplication&) = delete;
    TGuiApplication& operator=(const TGuiApplication&) = delete;

  private:
    std::unique_ptr<QGuiApplication> app_;
};

} // namespace clubdeco
