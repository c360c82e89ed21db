#!/usr/bin/env python3
# Writes the level-select pages into content/scenes/Menu.json (replacing the ones there), their
# controllers, and the interstitial and loading scenes. Run from the repository root; the same input
# gives the same files.
import json, copy
MENU='content/scenes/Menu.json'
d=json.load(open(MENU))

def rt(ax=0.5, ay=0.5, x=0, y=0, w=100, h=100, stretch=False, px=0.5, py=0.5):
    if stretch:
        return {"type":"RectTransform","fields":{"anchorMin":{"x":0,"y":0},"anchorMax":{"x":1,"y":1},"pivot":{"x":0.5,"y":0.5},"anchoredPosition":{"x":0,"y":0},"sizeDelta":{"x":w if w!=100 else 0,"y":h if h!=100 else 0}}}
    return {"type":"RectTransform","fields":{"anchorMin":{"x":ax,"y":ay},"anchorMax":{"x":ax,"y":ay},"pivot":{"x":px,"y":py},"anchoredPosition":{"x":x,"y":y},"sizeDelta":{"x":w,"y":h}}}
def col(r,g,b,a=1): return {"r":r,"g":g,"b":b,"a":a}
CREAM=col(0.96,0.92,0.82)
GOLD=col(0.84,0.67,0.27)
def img(sprite=None, color=None, sliced=False):
    f={}
    if sprite: f["sprite"]={"asset":sprite}
    if sliced: f["type"]=1
    if color: f["color"]=color
    return {"type":"Image","fields":f}
def text(size=32, color=CREAM, align=None, txt=None):
    f={"fontSize":size,"color":color}
    if align is not None: f["alignment"]=align
    if txt is not None: f["text"]=txt
    return {"type":"Text","fields":f}
def loc(key): return {"type":"LocalizedText","fields":{"Key":key}}
def obj(name, comps, children=None, id=None, active=None):
    o={"name":name,"components":comps}
    if id: o["id"]=id
    if active is not None: o["active"]=active
    if children: o["children"]=children
    return o
def call(target, method): return {"target":{"ref":target},"method":method}
def clicker(name, x, y, w, h, key, target, method, id=None, anchor=(0.5,0.5), size=30):
    # A control for the mouse only: an event trigger, so the controller's submit never reaches it.
    return obj(name,[rt(anchor[0],anchor[1],x,y,w,h), img("art/ui/entry.sprite", sliced=True),
                     {"type":"EventTrigger","fields":{"triggers":[{"eventID":4,"callback":[call(target,method)]}]}}],
               [obj("Label",[rt(stretch=True), text(size), loc(key)])], id=id)
def label(name, x, y, w, h, key, size=34, align=None, anchor=(0.5,0.5), id=None, color=CREAM):
    return obj(name,[rt(anchor[0],anchor[1],x,y,w,h), text(size, color, align), loc(key)], id=id)

W=460  # page spacing in the strip
# ---------------------------------------------------------------- story page
N=20
# One page's card: the thumbnail, the name and number, the line under them and the completion badge,
# with the record the pages and the modes page read. `tag` keeps the ids of each page's cards apart.
def level_card(name, i, thumbnail, nameKey, tag="", id=None):
    r=lambda what: "%s%s%d"%(what, tag, i)
    return obj(name,[rt(0.5,0.5,-i*W,0,420,330), {"type":"CanvasGroup"},
        img("art/ui/panel.sprite", sliced=True),
        {"id":r("rec"),"type":"PageEntryRecord","fields":{
            "Title":{"ref":r("recTitle")},"Backdrop":{"ref":r("recBack")},
            "Lines":[{"ref":r("recLineA")},{"ref":r("recLineB")}],
            "FirstLabel":{"ref":r("recFirst")},"SecondLabel":{"ref":r("recSecond")},
            "ResultsPosition":{"x":0,"y":-10,"z":0},"Badge":{"ref":r("recBadge")}}}],
        [obj("Thumbnail",[rt(0.5,1,0,-20,384,216,px=0.5,py=1), img(thumbnail)]),
         obj("Backdrop",[rt(0.5,0,0,12,396,80,px=0.5,py=0), img(color=col(0.12,0.11,0.2,0.9))], id=r("recBack")),
         dict(obj("LineA",[rt(0.5,0,0,92,380,100), img(color=GOLD)], id=r("recLineA")), transform={"localScale":{"x":1,"y":0.031894632,"z":1}}),
         dict(obj("LineB",[rt(0.5,0,0,12,380,100), img(color=GOLD)], id=r("recLineB")), transform={"localScale":{"x":1,"y":0.031894632,"z":1}}),
         obj("Name",[rt(0,0,24,58,190,40,px=0,py=0.5), text(34, CREAM, 3), loc(nameKey)], id=r("recFirst")),
         obj("Number",[rt(0,0,214,58,80,40,px=0,py=0.5), text(34, GOLD, 3, str(i+1))]),
         obj("Detail",[rt(0.5,0,0,28,380,30), text(20, CREAM, 4), loc(466)], id=r("recSecond")),
         obj("Title",[rt(0.5,1,0,-128,384,60), text(30, GOLD, 4, "")], id=r("recTitle")),
         obj("Badge",[rt(1,1,-18,-18,40,40), img("art/ui/badge.sprite")], id=r("recBadge"), active=False)], id=id)
cards=[level_card("Level %02d"%(i+1), i, "art/ui/levels/level_%02d.sprite"%(i+1), 80) for i in range(N)]
strip=obj("Strip",[rt(0.5,0.5,0,0,W,330)],cards)
lockO=obj("Locked",[rt(0.5,0.5,0,40,384,216), {"type":"CanvasGroup","fields":{"alpha":0,"blocksRaycasts":False}}, img(color=col(0.02,0.02,0.05,0.8))],
          [obj("Lock",[rt(0.5,0.5,0,20,96,96), img("art/ui/lock.sprite")]), label("Label",0,-50,360,40,465,30)], id="storyLock")
S=0.25  # clip seconds per page
# The pages' clip: it slides the strip one page a step and fades each card in on its own page.
def pages_clip(name, card, count):
    return {"name":name,"length":(count-1)*S,"curves":[
        {"path":"Entries/Strip Holder/Strip","property":"anchoredPosition.x","keys":[{"time":i*S,"value":i*W} for i in range(count)]}]+
        [{"path":"Entries/Strip Holder/Strip/"+card%(i+1),"property":"CanvasGroup.alpha","keys":
          [{"time":t*S,"value":v} for t,v in ((i-1,0),(i,1),(i+1,0)) if 0<=t<=count-1]} for i in range(count)],
        "events":[{"time":i*S,"function":"PageReached"} for i in range(count)]}
story_clip=pages_clip("StoryPages","Level %02d",N)

def page_controller(clip, extra_states=None):
    return {"parameters":[{"name":p,"type":"Trigger"} for p in ("Open","Close","Normal","Highlighted")],
      "clips":[clip,
        {"name":"PageClosed","length":0.1,"loop":True,"curves":[{"path":"Content","property":"active","keys":[{"time":0,"value":0}]}]},
        {"name":"PageOpen","length":0.1,"loop":True,"curves":[{"path":"Content","property":"active","keys":[{"time":0,"value":1}]}]}],
      "layers":[{"name":"Pages","defaultState":clip["name"],"states":[{"name":clip["name"],"clip":clip["name"],"speed":0,
                  "behaviours":[{"type":"PagePopupStateHook","fields":{"Value":0}}]}]},
                {"name":"Base Layer","defaultState":"Closed","states":[
                  {"name":"Closed","clip":"PageClosed","transitions":[{"to":"Open","conditions":[{"parameter":"Open","mode":"If"}]}]},
                  {"name":"Open","clip":"PageOpen","transitions":[{"to":"Closed","conditions":[{"parameter":"Close","mode":"If"}]}]}]}]}
json.dump(page_controller(story_clip), open('content/animators/StoryPage.controller','w'), indent=1)

storyPage=obj("Story Levels",[rt(stretch=True), {"type":"Animator","fields":{"controller":{"asset":"animators/StoryPage.controller"}}},
    {"id":"storyPageC","type":"StoryLevelPage","fields":{
        "Animator":{"ref":"storyPage"},"CurrentEntry":{"ref":"storyPlay"},"SoundA":{"ref":"clickSound"},
        "Hud":{"ref":"hud"},"HudLayoutNumber":1,"FadeGraphic":{"ref":"storyFade"},"DefaultPage":{"ref":"mainPage"},
        "ChooseSound":{"ref":"confirmSound"},"EntryGroups":[{"ref":"storyEntries"}],
        "PageRecords":[{"ref":"rec%d"%i} for i in range(N)],"LockedOverlay":{"ref":"storyLock"},
        "HighlightGraphic":{"ref":"storyFrame"},"HighlightColour":GOLD,
        "PageGroups":[],"SortingCanvas":{"ref":"selectCanvas"},"IdleColour":CREAM}}],
  [obj("Fade",[rt(stretch=True), img(color=col(0.02,0.02,0.05,0))], id="storyFade"),
   obj("Entries",[rt(stretch=True), {"type":"CanvasGroup","fields":{"alpha":0,"blocksRaycasts":False}}, {"type":"MenuEntry"}],
       [obj("Frame",[rt(0.5,0.5,0,70,440,350), img("art/ui/entry.sprite", sliced=True)], id="storyFrame"),
        obj("Strip Holder",[rt(0.5,0.5,0,70,W,330)],[strip]), lockO], id="storyEntries"),
   obj("Content",[rt(stretch=True)],[
       label("Title",0,-50,800,70,460,56,4,(0.5,1)),
       obj("Pages",[rt(0.5,0,0,-40,10,10), {"type":"Slider","fields":{"navigation":{"mode":0},"minValue":0,"maxValue":0,
            "wholeNumbers":True,"value":0,"onValueChanged":[call("storyPageC","OnPageChanged")]}}], id="storySlider"),
       clicker("Next",-330,70,90,120,468 if False else 472,"storyPageC","StepSliderUp",size=44),
       clicker("Previous",330,70,90,120,473,"storyPageC","StepSliderDown",size=44),
       obj("Play",[rt(0.5,0.5,0,-175,300,80), img("art/ui/entry.sprite", sliced=True),
           {"type":"Button","fields":{"targetGraphic":{"ref":"storyPlay"},"navigation":{"mode":0},"onClick":[call("storyPageC","Confirm")]}},
           {"type":"ButtonClickSound","fields":{"SelectionSound":{"ref":"clickSound"},"ClickSound":{"ref":"confirmSound"}}}],
           [obj("Label",[rt(stretch=True), text(44), loc(461)])], id="storyPlay"),
       clicker("Looks",-340,-175,240,70,463,"storyPageC","SwitchToPage5"),
       clicker("Modes",340,-175,240,70,462,"storyPageC","OpenLevelResults"),
       clicker("Back",0,-280,240,60,464,"storyPageC","Back"),
       label("Hint",0,28,1200,34,474,22,4,(0.5,0)),
   ])], id="storyPage")

def static_clicker(name, x, y, w, h, txt, target, method, size=44):
    # An arrow keeps the page open: Return on it (after a click took the selection) still plays.
    return obj(name,[rt(0.5,0.5,x,y,w,h), img("art/ui/entry.sprite", sliced=True),
                     {"type":"EventTrigger","fields":{"triggers":[{"eventID":4,"callback":[call(target,method)]},
                                                                  {"eventID":15,"callback":[call(target,"Confirm")]}]}}],
               [obj("Label",[rt(stretch=True), text(size, CREAM, 4, txt)])])
content=[c for c in storyPage["children"] if c["name"]=="Content"][0]
for k,c in enumerate(content["children"]):
    if c["name"]=="Next": content["children"][k]=static_clicker("Next",-330,70,90,120,"<","storyPageC","StepSliderUp")
    if c["name"]=="Previous": content["children"][k]=static_clicker("Previous",330,70,90,120,">","storyPageC","StepSliderDown")
# the card's name label is wider, the number sits at its right
def widen_names(cards):
    for i,card in enumerate(cards):
        for ch in card["children"]:
            if ch["name"]=="Name": ch["components"][0]=rt(0,0,24,58,372,40,px=0,py=0.5); ch["components"][1]=text(26,CREAM,3)
            if ch["name"]=="Number": ch["components"][0]=rt(0,1,34,-30,72,56,px=0,py=1); ch["components"][1]=text(44,GOLD,0,str(i+1))
widen_names(cards)

# ---------------------------------------------------------------- results page
modes=[]
for m in range(1,21):
    i=m-1; colx=-432+96*(i%10); rowy=-200-62*(i//10)
    modes.append(obj("Mode %02d"%m,[rt(0.5,0.5,colx,rowy,88,54), img("art/ui/entry.sprite", sliced=True),
        {"type":"Animator","fields":{"controller":{"asset":"animators/MenuEntry.controller"}}},
        {"type":"Button","fields":{"targetGraphic":{"ref":"mode%d"%m},"navigation":{"mode":3},"onClick":[call("modeE%d"%m,"Chosen")]}},
        {"id":"modeE%d"%m,"type":"ModeEntry","fields":{"Mode":m,"Screen":{"ref":"resultsC"}}},
        {"type":"EventTrigger","fields":{"triggers":[
            {"eventID":9,"callback":[call("modeE%d"%m,"Selected")]},
            {"eventID":10,"callback":[call("modeE%d"%m,"Deselected")]},
            {"eventID":16,"callback":[call("modeE%d"%m,"Back")]}]}},
        {"type":"ButtonClickSound","fields":{"SelectionSound":{"ref":"clickSound"},"ClickSound":{"ref":"confirmSound"}}}],
        [obj("Label",[rt(stretch=True), text(30, CREAM, 4, str(m))])], id="mode%d"%m))
lines=[obj("Line %d"%k,[rt(0.5,1,0,-20-34*k,270,32,px=0.5,py=1), text(24, CREAM, 4, "")], id="resLine%d"%k) for k in range(9)]
def results_beside(cards):
    for c in cards:
        for comp in c["components"]:
            if comp.get("type")=="PageEntryRecord": comp["fields"]["ResultsPosition"]={"x":385,"y":70,"z":0}
results_beside(cards)
resultsPage=obj("Results",[rt(stretch=True), {"type":"Animator","fields":{"controller":{"asset":"animators/MenuPage.controller"}}},
    {"id":"resultsC","type":"ResultsScreen","fields":{
        "Animator":{"ref":"resultsPage"},"Hud":{"ref":"hud"},"HudLayoutNumber":1,"DefaultPage":{"ref":"storyPageC"},
        "Entries":[{"ref":"mode%d"%m} for m in range(1,21)],
        "StartSound":{"ref":"confirmSound"},
        "ModeTextIds":[480+m-1 for m in range(1,21)],
        "LevelTextIds":[80]*30,"LevelDetailIds":[466]*30,
        "LoadingTextId":85,"EmptyTextId":95,"BlockedTextId":467,
        "OverviewBackdropColour":col(0.12,0.11,0.2,0.9),"ModeBackdropColour":col(0.22,0.16,0.3,0.95),
        "OverviewTitleColour":GOLD,"ModeTitleColour":CREAM,
        "OverviewLineColour":GOLD,"ModeLineColour":col(0.6,0.55,0.75,1),
        "Lines":[{"ref":"resLine%d"%k} for k in range(9)],"ResultsTransform":{"ref":"resultsPanel"}}}],
  [obj("Content",[rt(stretch=True)],[
      label("Title",0,-50,800,70,462,56,4,(0.5,1)),
      obj("Results Panel",[rt(0.5,0.5,385,70,290,340), img("art/ui/panel.sprite", sliced=True)], lines, id="resultsPanel"),
      obj("Modes",[rt(stretch=True)], modes),
      clicker("Back",0,-320,240,56,464,"resultsC","OpenDefaultPage"),
  ])], id="resultsPage")

# ---------------------------------------------------------------- looks page
L=11
LOOK_COLOURS=[(0.93,0.55,0.2),(0.3,0.55,0.9),(0.35,0.75,0.4),(0.85,0.3,0.35),(0.7,0.45,0.85),(0.95,0.85,0.3),
              (0.3,0.8,0.8),(0.6,0.6,0.6),(0.9,0.5,0.7),(0.45,0.35,0.25),(0.15,0.15,0.2)]
looks=[]
for i in range(L):
    r,g,b=LOOK_COLOURS[i]
    looks.append(obj("Look %02d"%(i+1),[rt(0.5,0.5,-i*W,0,360,300), {"type":"CanvasGroup"}, img("art/ui/panel.sprite", sliced=True)],
        [obj("Swatch",[rt(0.5,0.5,0,30,150,150), img("art/ui/entry.sprite", color=col(r,g,b), sliced=True)]),
         obj("Name",[rt(0.5,0,-40,40,220,40), text(30,CREAM,5), loc(469)]),
         obj("Number",[rt(0.5,0,110,40,60,40), text(30,GOLD,3,str(i+1))])], id="look%d"%i))
look_clip=pages_clip("LookPages","Look %02d",L)
json.dump(page_controller(look_clip), open('content/animators/LooksPage.controller','w'), indent=1)
looksPage=obj("Looks",[rt(stretch=True), {"type":"Animator","fields":{"controller":{"asset":"animators/LooksPage.controller"}}},
    {"id":"looksPageC","type":"VariantSelectPage","fields":{
        "Animator":{"ref":"looksPage"},"CurrentEntry":{"ref":"looksWear"},"SoundA":{"ref":"clickSound"},
        "Hud":{"ref":"hud"},"HudLayoutNumber":1,"FadeGraphic":{"ref":"looksFade"},"DefaultPage":{"ref":"storyPageC"},
        "ChooseSound":{"ref":"confirmSound"},"EntryGroups":[{"ref":"looksEntries"}],
        "LockedOverlay":{"ref":"looksLock"},"HighlightGraphic":{"ref":"looksFrame"},"HighlightColour":GOLD,
        "TintedEntries":[{"Root":{"ref":"look%d"%i},"Excluded":[]} for i in range(L)],
        "NewBadge":{"ref":"looksNew"}}}],
  [obj("Fade",[rt(stretch=True), img(color=col(0.02,0.02,0.05,0))], id="looksFade"),
   obj("Entries",[rt(stretch=True), {"type":"CanvasGroup","fields":{"alpha":0,"blocksRaycasts":False}}, {"type":"MenuEntry"}],
       [obj("Frame",[rt(0.5,0.5,0,70,380,320), img("art/ui/entry.sprite", sliced=True)], id="looksFrame"),
        obj("Strip Holder",[rt(0.5,0.5,0,70,W,300)],[obj("Strip",[rt(0.5,0.5,0,0,W,300)],looks)]),
        obj("Locked",[rt(0.5,0.5,0,70,340,280), {"type":"CanvasGroup","fields":{"alpha":0,"blocksRaycasts":False}}, img(color=col(0.02,0.02,0.05,0.8))],
            [obj("Lock",[rt(0.5,0.5,0,20,96,96), img("art/ui/lock.sprite")]), label("Label",0,-60,320,40,465,30)], id="looksLock"),
        obj("New",[rt(0.5,0.5,170,220,40,40), img("art/ui/badge.sprite")], id="looksNew", active=False)], id="looksEntries"),
   obj("Content",[rt(stretch=True)],[
       label("Title",0,-50,800,70,469,56,4,(0.5,1)),
       obj("Pages",[rt(0.5,0,0,-40,10,10), {"type":"Slider","fields":{"navigation":{"mode":0},"minValue":0,"maxValue":0,
            "wholeNumbers":True,"value":0,"onValueChanged":[call("looksPageC","OnPageChanged")]}}]),
       static_clicker("Next",-310,70,90,120,"<","looksPageC","StepSliderUp"),
       static_clicker("Previous",310,70,90,120,">","looksPageC","StepSliderDown"),
       obj("Wear",[rt(0.5,0.5,0,-175,300,80), img("art/ui/entry.sprite", sliced=True),
           {"type":"Button","fields":{"targetGraphic":{"ref":"looksWear"},"navigation":{"mode":0},"onClick":[call("looksPageC","Confirm")]}},
           {"type":"ButtonClickSound","fields":{"SelectionSound":{"ref":"clickSound"},"ClickSound":{"ref":"confirmSound"}}}],
           [obj("Label",[rt(stretch=True), text(44), loc(470)])], id="looksWear"),
       clicker("Back",0,-280,240,60,464,"looksPageC","Back"),
   ])], id="looksPage")

# ---------------------------------------------------------------- extra page (registry page 4)
# The ten extra levels after the story's twenty (level 20 + i, build index 21 + i): locked ones are
# tinted and refused; a level's unlock pickup opens it.
X=10
xcards=[level_card("Extra %02d"%(i+1), i, "art/ui/levels/extra_%02d.sprite"%(i+1), 468, "x", id="xcard%d"%i) for i in range(X)]
widen_names(xcards)
results_beside(xcards)
json.dump(page_controller(pages_clip("ExtraPages","Extra %02d",X)), open('content/animators/ExtraPage.controller','w'), indent=1)
extraPage=obj("Extra Levels",[rt(stretch=True), {"type":"Animator","fields":{"controller":{"asset":"animators/ExtraPage.controller"}}},
    {"id":"extraPageC","type":"ExtraLevelPage","fields":{
        "Animator":{"ref":"extraPage"},"CurrentEntry":{"ref":"extraPlay"},"SoundA":{"ref":"clickSound"},
        "Hud":{"ref":"hud"},"HudLayoutNumber":1,"FadeGraphic":{"ref":"extraFade"},"DefaultPage":{"ref":"mainPage"},
        "ChooseSound":{"ref":"confirmSound"},"EntryGroups":[{"ref":"extraEntries"}],
        "PageRecords":[{"ref":"recx%d"%i} for i in range(X)],"LockedOverlay":{"ref":"extraLock"},
        "HighlightGraphic":{"ref":"extraFrame"},"HighlightColour":GOLD,
        "TintedEntries":[{"Root":{"ref":"xcard%d"%i},"Excluded":[]} for i in range(X)],
        "NewBadge":{"ref":"extraNew"}}}],
  [obj("Fade",[rt(stretch=True), img(color=col(0.02,0.02,0.05,0))], id="extraFade"),
   obj("Entries",[rt(stretch=True), {"type":"CanvasGroup","fields":{"alpha":0,"blocksRaycasts":False}}, {"type":"MenuEntry"}],
       [obj("Frame",[rt(0.5,0.5,0,70,440,350), img("art/ui/entry.sprite", sliced=True)], id="extraFrame"),
        obj("Strip Holder",[rt(0.5,0.5,0,70,W,330)],[obj("Strip",[rt(0.5,0.5,0,0,W,330)],xcards)]),
        obj("Locked",[rt(0.5,0.5,0,40,384,216), {"type":"CanvasGroup","fields":{"alpha":0,"blocksRaycasts":False}}, img(color=col(0.02,0.02,0.05,0.8))],
            [obj("Lock",[rt(0.5,0.5,0,20,96,96), img("art/ui/lock.sprite")]), label("Label",0,-50,360,40,465,30)], id="extraLock"),
        obj("New",[rt(0.5,0.5,200,230,40,40), img("art/ui/badge.sprite")], id="extraNew", active=False)], id="extraEntries"),
   obj("Content",[rt(stretch=True)],[
       label("Title",0,-50,800,70,468,56,4,(0.5,1)),
       obj("Pages",[rt(0.5,0,0,-40,10,10), {"type":"Slider","fields":{"navigation":{"mode":0},"minValue":0,"maxValue":0,
            "wholeNumbers":True,"value":0,"onValueChanged":[call("extraPageC","OnPageChanged")]}}]),
       static_clicker("Next",-330,70,90,120,"<","extraPageC","StepSliderUp"),
       static_clicker("Previous",330,70,90,120,">","extraPageC","StepSliderDown"),
       obj("Play",[rt(0.5,0.5,0,-175,300,80), img("art/ui/entry.sprite", sliced=True),
           {"type":"Button","fields":{"targetGraphic":{"ref":"extraPlay"},"navigation":{"mode":0},"onClick":[call("extraPageC","Confirm")]}},
           {"type":"ButtonClickSound","fields":{"SelectionSound":{"ref":"clickSound"},"ClickSound":{"ref":"confirmSound"}}}],
           [obj("Label",[rt(stretch=True), text(44), loc(461)])], id="extraPlay"),
       clicker("Looks",-340,-175,240,70,463,"extraPageC","SwitchToPage5"),
       clicker("Modes",340,-175,240,70,462,"extraPageC","OpenLevelResults"),
       clicker("Back",0,-280,240,60,464,"extraPageC","Back"),
       label("Hint",0,28,1200,34,474,22,4,(0.5,0)),
   ])], id="extraPage")

selectCanvas=obj("Level Select Canvas",[{"type":"Canvas","fields":{"referenceResolution":{"x":1280,"y":720},"matchWidthOrHeight":0.5,"sortingOrder":1}},
    {"type":"RectTransform"}], [storyPage, resultsPage, looksPage, extraPage], id="selectCanvas")

# ---------------------------------------------------------------- into the scene
objs=d["objects"]
objs[:]=[o for o in objs if o.get("name")!="Level Select Canvas"]
canvas_i=[k for k,o in enumerate(objs) if o.get("name")=="Canvas"][0]
objs.insert(canvas_i+1, selectCanvas)
def walk(o):
    yield o
    for ch in o.get("children",[]): yield from walk(ch)
for o in objs:
    for x in walk(o):
        for c in x.get("components",[]):
            if c.get("type")=="MenuPages":
                c["fields"]["Page3"]={"ref":"storyPageC"}
                c["fields"]["Page4"]={"ref":"extraPageC"}
                c["fields"]["Page5"]={"ref":"looksPageC"}
                c["fields"]["ResultsPage"]={"ref":"resultsC"}
            if x.get("id")=="play" and c.get("type")=="Button":
                c["fields"]["onClick"]=[call("mainPage","OpenPage3Entry0")]
        if x.get("id") in ("play","optionsEntry","quit","more"):
            if not any(c.get("type")=="Animator" for c in x["components"]):
                x["components"].insert(2,{"type":"Animator","fields":{"controller":{"asset":"animators/MenuEntry.controller"}}})
# The main menu's fourth entry opens the extra page. The last entry (the spare "More") stays last:
# the main menu hides its last entry when it starts.
for o in objs:
    for x in walk(o):
        kids=x.get("children",[])
        at=[k for k,ch in enumerate(kids) if ch.get("id")=="more"]
        if at and not any(ch.get("id")=="extrasEntry" for ch in kids):
            more=kids[at[0]]
            entry=copy.deepcopy(more)
            entry["id"]="extrasEntry"; entry["name"]="Extras"
            for c in entry["components"]:
                if c.get("type")=="Button":
                    c["fields"]["targetGraphic"]={"ref":"extrasEntry"}
                    c["fields"]["onClick"]=[call("mainPage","OpenPage4Entry3")]
            entry["children"]=[obj("Label",[rt(stretch=True), text(52), loc(468)])]
            kids.insert(at[0], entry)
        for c in x.get("components",[]):
            if c.get("type")=="MainMenu":
                refs=c["fields"]["Entries"]
                if {"ref":"extrasEntry"} not in refs:
                    refs.insert([k for k,r in enumerate(refs) if r=={"ref":"more"}][0], {"ref":"extrasEntry"})
# The main menu's four shown entries, evenly spaced inside their panel (the spare "More" below,
# hidden at start).
MAIN_ENTRIES={"play":156,"optionsEntry":52,"quit":-52,"extrasEntry":-156,"more":-260}
for o in objs:
    for x in walk(o):
        kids=x.get("children",[])
        if not any(ch.get("id")=="extrasEntry" for ch in kids): continue
        for ch in kids:
            if ch.get("id") in MAIN_ENTRIES:
                for c in ch["components"]:
                    if c.get("type")=="RectTransform":
                        c["fields"]["anchoredPosition"]["y"]=MAIN_ENTRIES[ch["id"]]
        for c in x["components"]:
            if c.get("type")=="RectTransform":
                c["fields"]["sizeDelta"]["y"]=436
json.dump(d, open(MENU,'w'), indent=1, ensure_ascii=False)
open(MENU,'a').write("\n")
entry_ctrl={"parameters":[{"name":p,"type":"Trigger"} for p in ("Leave","SelectA","SelectB","Refuse")],
  "clips":[{"name":"EntryIdle","length":0.1,"loop":True},
           {"name":"EntryRefused","length":0.3,"curves":[{"path":"","property":"scale.x","keys":[{"time":0,"value":1},{"time":0.1,"value":1.12},{"time":0.2,"value":0.94},{"time":0.3,"value":1}]}]}],
  "layers":[{"name":"Base Layer","defaultState":"Idle","states":[
     {"name":"Idle","clip":"EntryIdle","transitions":[{"to":"Refused","conditions":[{"parameter":"Refuse","mode":"If"}]}]},
     {"name":"Refused","clip":"EntryRefused","transitions":[{"to":"Idle","conditions":[{"parameter":"SelectB","mode":"If"}]},
                                                             {"to":"Refused","conditions":[{"parameter":"Refuse","mode":"If"}]}]}]}]}
json.dump(entry_ctrl, open('content/animators/MenuEntry.controller','w'), indent=1)
print("written")

# ---------------------------------------------------------------- the front page in the spare slot
d=json.load(open(MENU))
for o in d["objects"]:
    for x in walk(o):
        for c in x.get("components",[]):
            if c.get("id")=="sparePage":
                c["type"]="FrontPage"
                c["fields"]["InfoLabel"]={"ref":"infoLabel"}
        if x.get("name")=="Canvas" and not any(ch.get("name")=="Info" for ch in x.get("children",[])):
            x["children"].append(obj("Info",[rt(1,0,-16,12,300,28,px=1,py=0), text(20,col(0.96,0.92,0.82,0.6),8)], id="infoLabel"))
json.dump(d, open(MENU,'w'), indent=1, ensure_ascii=False)
open(MENU,'a').write("\n")
print("front page")
cam={"name":"Main Camera","tag":"MainCamera","transform":{"localPosition":{"x":0,"y":0,"z":-10}},
     "components":[{"type":"Camera","fields":{"orthographicSize":5.2,"backgroundColor":{"r":0.07,"g":0.07,"b":0.12,"a":1}}}]}
entries=[]; templates=[]
for level in list(range(2,16))+[21]:
    tid="card%d"%level
    if level<=20:
        shown=[obj("Thumbnail",[rt(0.5,0.5,0,60,576,324), img("art/ui/levels/level_%02d.sprite"%level)]),
               obj("Name",[rt(0.5,0.5,-80,-150,300,60), text(48,CREAM,5), loc(80)]),
               obj("Number",[rt(0.5,0.5,140,-150,120,60), text(48,GOLD,3,str(level))])]
    else:
        shown=[obj("Name",[rt(0.5,0.5,0,0,800,80), text(48,CREAM,4), loc(475)])]
    templates.append(obj("Level %02d"%level,[{"type":"Canvas","fields":{"referenceResolution":{"x":1280,"y":720},"matchWidthOrHeight":0.5,"sortingOrder":2}},
        {"type":"RectTransform"}],[obj("Shown",[rt(stretch=True)],shown,active=False)],id=tid))
    entries.append({"Level":level,"Prefab":{"ref":tid}})
canvas=obj("Canvas",[{"type":"Canvas","fields":{"referenceResolution":{"x":1280,"y":720},"matchWidthOrHeight":0.5}},{"type":"RectTransform"},
                     {"type":"InterstitialScreen","fields":{"ContinueButton":{"ref":"continue"}}}],
  [obj("Backdrop",[rt(stretch=True), img("art/ui/backdrop.sprite")]),
   label("Heading",0,-60,900,70,476,44,4,(0.5,1)),
   obj("Continue",[rt(0.5,0,0,70,340,80), img("art/ui/entry.sprite", sliced=True),
       {"type":"Button","fields":{"targetGraphic":{"ref":"continue"},"navigation":{"mode":0},"onClick":[call("interC","Continue")]}}],
       [obj("Label",[rt(stretch=True), text(44), loc(477)])], id="continue")], id="interCanvas")
canvas["components"][2]["id"]="interC"
scene={"objects":[cam,canvas,{"name":"Pending Level","components":[{"type":"PendingLevelPresenter","fields":{"Entries":entries}}]}]+templates+
       [{"prefab":{"asset":"prefabs/PausePanel.json"}}]}
json.dump(scene, open('content/scenes/Interstitial.json','w'), indent=1, ensure_ascii=False)
open('content/scenes/Interstitial.json','a').write("\n")
loading={"objects":[cam,obj("Canvas",[{"type":"Canvas","fields":{"referenceResolution":{"x":1280,"y":720},"matchWidthOrHeight":0.5}},{"type":"RectTransform"}],
   [obj("Backdrop",[rt(stretch=True), img(color=col(0.05,0.05,0.09,1))]),
    label("Loading",-60,60,600,60,478,40,5,(1,0))])]}
json.dump(loading, open('content/scenes/Loading.json','w'), indent=1, ensure_ascii=False)
open('content/scenes/Loading.json','a').write("\n")
print("ok")
