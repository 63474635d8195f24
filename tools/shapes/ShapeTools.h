// The shape tools registered with the layout editor's tool table: the
// rectangle, square, ellipse, circle, rounded rectangle, polygon, arrow and
// radius-corners commands start their tools from then on.
#pragma once

void InstallShapeTools();
