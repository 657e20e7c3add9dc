#pragma once
// What the station hears, held once: the local RF carrier, the receiving signal and an Internet
// station's over, each as the window that watches it last read it. Every behaviour that waits for
// the channel asks here, and every receive caption is painted from here; no one reads a caption
// back to learn whether the station is receiving.
//
// Each value is a reading, not the node's state now: it changes only where its window reads the
// node, so it keeps what the sysop sees between readings. The receiving signal, above all, is read
// only by the idents window's clock on a tick that starts with the link free, and so stays shown
// while the link stays active and until the first free tick after the signal has gone.
class OnReceive {
public:
    // The courtesy window's 10 ms reading of the carrier ("Receiving  RF" / "RX  Standby"); a
    // carrier that cannot be read counts as heard.
    void carrierRead(bool heard) { carrier_ = heard; }
    bool carrier() const { return carrier_; }

    // The idents window's clock's reading of the receiving signal ("Receiving Signal" / six
    // blanks); a signal that cannot be read counts as received.
    void signalRead(bool received) { signal_ = received; }
    bool signal() const { return signal_; }

    // An Internet station's over as the courtesy window last heard of it ("IP  TX  ON" /
    // "IP  TX  OFF"): the over's start and end, save the one event a bulletin's start swallows.
    void internetOver(bool on) { internet_ = on; }
    bool internet() const { return internet_; }

private:
    bool carrier_ = false;
    bool signal_ = false;
    bool internet_ = false;
};
