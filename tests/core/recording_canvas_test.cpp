// The recording canvas replays what it kept, pen changes in their places: a printer's page is
// drawn from it when the job ends.
#include "core/recording_canvas.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace clubdeco {
namespace {

class TLogCanvas : public TCanvas {
  public:
    void Arc(int x1, int, int, int, int, int, int, int) override {
        log.push_back("Arc " + std::to_string(x1));
    }
    void MoveTo(int x, int) override { log.push_back("MoveTo " + std::to_string(x)); }
    void LineTo(int x, int) override { log.push_back("LineTo " + std::to_string(x)); }
    void SetPenColor(Color color) override { log.push_back("Color " + std::to_string(color)); }
    void SetPenWidth(int width) override { log.push_back("Width " + std::to_string(width)); }
    std::vector<std::string> log;
};

TEST(RecordingCanvas, ReplaysPenChangesBeforeTheOperationsThatFollowedThem) {
    TRecordingCanvas page;
    page.SetPenWidth(3);
    page.Arc(1, 0, 0, 0, 0, 0, 0, 0);
    page.MoveTo(2, 0);
    page.SetPenColor(0xff0000);
    page.LineTo(3, 0);
    page.SetPenWidth(1); // after the last operation: replayed at the end

    TLogCanvas device;
    page.Replay(device);
    const std::vector<std::string> expected = {"Color 0",  "Width 3",        "Arc 1",
                                               "MoveTo 2", "Color 16711680", "Width 3",
                                               "LineTo 3", "Color 16711680", "Width 1"};
    EXPECT_EQ(device.log, expected);
    EXPECT_EQ(page.ops.size(), 3u);
    EXPECT_EQ(page.penWidth, 1);
    EXPECT_EQ(page.penColor, 0xff0000u);
}

} // namespace
} // namespace clubdeco
