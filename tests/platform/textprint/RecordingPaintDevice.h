#pragma once

// A paint device that draws nothing and records every text item with where it lands on the
// device, so tests can check positions without reading a PDF back.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QTransform>

#include <vector>

namespace textprint_test {

struct RecordedText {
    QString text;
    QPointF origin;  // baseline start on the device, after the painter's transform
    QTransform transform;
    QFont font;
};

class RecordingPaintEngine : public QPaintEngine {
  public:
    RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
        if (state.state() & QPaintEngine::DirtyFont) font_ = state.font();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        texts.push_back({item.text(), transform_.map(p), transform_, font_});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<RecordedText> texts;

  private:
    QTransform transform_;
    QFont font_;
};

// 72 dots per inch, so device units are points.
class RecordingPaintDevice : public QPaintDevice {
  public:
    explicit RecordingPaintDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<RecordedText>& Texts() const { return engine_.texts; }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmWidthMM:
                return qRound(size_.width() * 25.4 / 72.0);
            case PdmHeightMM:
                return qRound(size_.height() * 25.4 / 72.0);
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 72;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
            default:
                return QPaintDevice::metric(metric);
        }
    }

  private:
    QSize size_;
    mutable RecordingPaintEngine engine_;
};

}  // namespace textprint_test
