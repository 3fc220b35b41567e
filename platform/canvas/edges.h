#pragma once

#include "geometry.h"

class TCanvas;

// Edge kinds for DrawEdge; an outer edge lies on the rectangle, an inner one a pixel inside it.
constexpr unsigned BDR_RAISEDOUTER = 0x1;  // top-left cl3DLight, bottom-right cl3DDkShadow
constexpr unsigned BDR_SUNKENOUTER = 0x2;  // top-left clBtnShadow, bottom-right clBtnHighlight
constexpr unsigned BDR_RAISEDINNER = 0x4;  // top-left clBtnHighlight, bottom-right clBtnShadow
constexpr unsigned BDR_SUNKENINNER = 0x8;  // top-left cl3DDkShadow, bottom-right cl3DLight
constexpr unsigned EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr unsigned EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;

// Sides for DrawEdge, and BF_MIDDLE to fill what lies inside the edges with clBtnFace.
constexpr unsigned BF_LEFT = 0x1;
constexpr unsigned BF_TOP = 0x2;
constexpr unsigned BF_RIGHT = 0x4;
constexpr unsigned BF_BOTTOM = 0x8;
constexpr unsigned BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr unsigned BF_MIDDLE = 0x800;

// Draws the edges of rect (right and bottom excluded) on the chosen sides. Where a bottom or right
// line is drawn it owns the corner pixels it shares with the top and left lines.
// Leaves the canvas's pen, brush and pen position as they were.
void DrawEdge(TCanvas& canvas, const TRect& rect, unsigned edges, unsigned sides);

// Frame control kinds and states for DrawFrameControl (flat look).
constexpr unsigned DFC_BUTTON = 4;
constexpr unsigned DFCS_BUTTONCHECK = 0x0;
constexpr unsigned DFCS_BUTTONRADIO = 0x4;
constexpr unsigned DFCS_CHECKED = 0x400;
constexpr unsigned DFCS_PUSHED = 0x200;
constexpr unsigned DFCS_INACTIVE = 0x100;
constexpr unsigned DFCS_FLAT = 0x4000;

// A flat check box or radio frame centred in rect: a clBtnShadow frame on clWindow (clBtnFace
// when pushed or inactive) with a clWindowText mark when checked (clBtnShadow when inactive).
// Leaves the canvas's pen, brush and pen position as they were.
void DrawFrameControl(TCanvas& canvas, const TRect& rect, unsigned kind, unsigned state);
