// The Qt tests run in one offscreen QApplication with CocoaPlatform installed, its
// screen fixed at {0, 0, 900, 1440} (visible from 22).
#pragma once

class CocoaPlatform;
CocoaPlatform& TestCocoaPlatform();
