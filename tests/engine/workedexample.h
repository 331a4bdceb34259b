#pragma once

#include "engine/definitions.h"

// The worked example used throughout: a 100 x 180 x 46 roller bearing at 1500 rpm, 16 h a day, KGS 60.
inline CalcInput workedExample()
{
    CalcInput in;
    in.Bore_mm = 100;
    in.D_mm = 180;
    in.B_mm = 46;
    in.Type = 1;
    in.Grease = 1;
    in.Lubricator = LubricatorModel::KGS60;
    in.Speed = 1500;
    in.OpHours = 16;
    in.BrgOpTemp = 1;
    in.ContMoist = 1;
    in.Load = 1;
    in.ShockLoad = 0;
    in.Ambient = 1;
    in.ShaftOrientation = 0;
    in.Replenishment = 0;
    in.RotOR = 0;
    return in;
}
