-- The numbers of the sample's skills. A setting has up to three values, each given at level 1 and with its gain for
-- every further level. Damage is the least, a duration in ticks, and the most.
SKILLS = {
    -- The plain attacks of the bare hand, the sword and the darts deal what the server's rules give them, whatever
    -- their level.
    punch = {
        physicsdamage_v = {{10, 0}, {0, 0}, {16, 0}},
    },
    swordstroke = {
        physicsdamage_v = {{18, 0}, {0, 0}, {24, 0}},
    },
    dartthrow = {
        physicsdamage_v = {{12, 0}, {0, 0}, {18, 0}},
    },
    fireball = {
        skill_cost_v = {{4, 1}},
        firedamage_v = {{18, 6}, {0, 0}, {26, 8}},
        missle_speed_v = {{18, 0.5}},
        skill_showevent = {{1, 0}},
    },
    ember = {
        firedamage_v = {{2, 1}, {0, 0}, {4, 1}},
    },
    icedarts = {
        skill_cost_v = {{6, 1}},
        colddamage_v = {{10, 4}, {18, 1}, {16, 5}},
        skill_misslenum_v = {{5, 0.25}},
    },
    sparkring = {
        skill_cost_v = {{10, 2}},
        lightingdamage_v = {{8, 3}, {0, 0}, {40, 10}},
        stun_p = {{10, 1}},
    },
}

function GetSkillLevelData(setting, skill, level)
    local values = SKILLS[skill][setting]
    local text = ""
    for i = 1, getn(values) do
        text = text .. floor(values[i][1] + values[i][2] * (level - 1)) .. ","
    end
    return text
end
