#pragma once
// Shows the hourglass cursor while an object of this type lives (also when an error leaves).

namespace platform::ui {

class BusyCursor {
  public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // How many busy cursors are active now (0 when the normal cursor shows).
    static int Depth();
};

}  // namespace platform::ui
