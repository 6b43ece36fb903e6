#pragma once

#include <QByteArray>

// The two process images: the input image that read requests fill (what
// the converter sends to the controller) and the output image that write
// requests send from (what the controller sends to the converter).
struct ProcessImages {
    QByteArray input;
    QByteArray output;
};
