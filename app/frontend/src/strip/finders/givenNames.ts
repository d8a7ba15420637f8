// Given names common in English-language business correspondence, across the naming traditions its
// writers and readers come from. Knowing a first name is the strongest model-free sign of a person.
// Stored lower-case without accents; look names up through `isGivenName`.

const NAMES = `
aaron abby abdul abdullah abe abigail abraham ada adam adebayo adeline adrian adriana agnes ahmad ahmed aidan aileen
aisha akira alan alana albert alberto alec alejandro aleksandra alex alexander alexandra alexandre alexis alfie alfred
ali alice alicia alison alistair allan allison alma amanda amar amber amelia amir amit amy ana anand anastasia anders
andre andrea andreas andrei andres andrew andy angela angelica angus anil anita anja ann anna anne annette annie anthony
antoine anton antonia antonio anya april archie arjun arnold arthur arun asha ashley ashok astrid audrey austin ava
barbara barry bart beatrice beatriz becky belinda ben benjamin bernard bernadette beth bethany betty beverley bianca
bill billy bjorn blake bob bogdan bonnie boris brad bradley brandon brenda brendan brian bridget brigitte bruce bruno
bryan callum calvin cameron camille carl carla carlos carmen carol caroline carolyn carrie casey catherine cathy cecilia
cedric celia chantal charles charlie charlotte chen chidi chiara chinedu chloe chris christian christina christine
christopher chukwuma ciara claire clara clare claude claudia clive colin connor conor constance craig cristina cynthia
dai daisy dale damian damien dan dana daniel daniela danielle daniyal danny darren dave david dawn dean debbie deborah
declan deepak deirdre denise dennis derek desmond diana diane diego dimitri dimitrios dina dmitri dolores dominic
dominik donald donna doris dorothy douglas duncan dylan eamon ed eddie edgar edith edmund eduardo edward edwin eileen
elaine eleanor elena eli elias elijah elisa elisabeth elise eliza elizabeth ella ellen ellie eloise elsa emeka emil
emily emma emmanuel enrique eric erica erik erin ernest esther ethan eugene eva evan eve evelyn ewan fabian faisal
farah farid fatima felix fernando fiona florence frances francesca francesco francis francois frank franz fraser fred
freddie frederick freya gabriel gabriela gabrielle gail gareth gary gavin gemma geoffrey george georgia gerald gerard
gerhard giles gillian gina giovanni giulia giuseppe gloria gordon grace graham grant greg gregory greta gustav guy
gwen hamish hamza hana hannah hans harold harriet harry harvey hassan hayley hazel heather hector heidi helen helena
henrik henry herbert hilary holly howard hugh hugo iain ian ibrahim ida ifeoma igor imogen imran ines ingrid irene
iris isaac isabel isabella isabelle isla ismail ivan ivy jack jackie jacob jacqueline jade jake james jamie jan jane
janet janice jasmine jason javier jay jayne jean jeff jeffrey jenna jennifer jenny jeremy jerome jessica jill jim
jimmy joan joanna joanne jodie joe joel johan johann johanna john jon jonathan jordan jorge jose josef joseph josephine
josh joshua joy joyce juan judith judy julia julian julie julien juliet june justin kai kaitlyn karen karim karl
kate katherine kathleen kathryn katie katrin katya kay keith kelly ken kenneth kerry kevin khalid kieran kim kimberly
kirsty klaus kofi krishna kristen kumar kwame kyle lara laura lauren laurence lee leila lena leo leon leonard leslie
liam lily linda lindsay lisa liz lorenzo lorna louis louise lucas lucia lucy luigi luis lukas luke lydia lynn madeleine
magnus mahmoud maja malcolm mandy manuel marc marcel marco marcus margaret maria mariana marie marina mario marion mark
marta martha martin mary mason matilda matt matteo matthew maureen max maxine maya megan mehmet mei melanie melissa
mia michael michel michelle miguel mike mikhail milan miles millie miriam mohamed mohammed mohammad molly monica morgan
muhammad nadia naomi natalia natalie natasha nathan nathaniel neil nicholas nick nicola nicole nigel nikhil nikita
nikolai nina noah noel nora norman oliver olivia omar oscar owen pablo paddy pamela paolo patricia patrick paul paula
pauline pedro penelope penny peter petra philip philippa phoebe pierre pieter polly priya priyanka rachel rafael raj
rajesh ralph ramon raquel ravi ray raymond rebecca reza rhys ricardo richard rita rob robert roberta roberto robin
rodrigo roger rohan roland ronald rory rosa rosalind rose rosie ross rowan roy ruby rupert russell ruth ryan sabrina
sadia sally sam samantha samir samuel sandra sanjay sara sarah sasha scott sean sebastian sergei seth shane sharon
shaun sheila shirley siddharth simon simone siobhan sofia sonia sophia sophie stacey stanley stefan stefanie stella
stephanie stephen steve steven stewart stuart sunil susan suzanne sven sylvia tamara tanya tara ted teresa terry
thea theo theresa thomas tim timothy tina toby tobias todd tom tomas tony tracy trevor tristan tyler ursula valentina
valerie vanessa vera veronica victor victoria vijay vikram vincent violet virginia vivian vladimir walter wayne wei
wendy wilhelm will william winston xavier yasmin yusuf yuki yvonne zach zachary zara zoe zofia
`;


// Given names of the traditions the list above holds few of. Short names that are also English words,
// month abbreviations or places ("Jun", "Mali", "Lien", "Floor", "Yaw") are left out on purpose:
// a capitalised common word must not turn the next word into a person.
const MORE_NAMES = {
  irishScottishWelsh: `
aisling ailsa alasdair alastair aled aoife angharad bethan brid cathal catrin catriona caoimhe carys cerys cian ciaran
clodagh colm cormac dafydd dara darragh diarmuid donal effie eilidh eilis eimear elin eluned emyr enda eoin euan
fergal ffion finlay fintan fionn fionnuala gethin gregor gwenllian grainne huw ieuan iolo ishbel lachlan llinos lorcan
lowri mairead maeve manon mererid mhairi morag muireann murdo nerys nia niall niamh oisin orla orlaith owain padraig
rhian rhiannon rhodri roisin ronan ruairidh ruaridh saoirse seamus seren shona sian sinead sion sorcha struan tadhg
tomos torquil
`,
  dutchFlemish: `
annelies anouk arne bas bert bram daan dirk dries els evi femke fenna geert gerrit griet guus hanne hendrik henk ilse
jasper jef jelle jeroen jolien joost joris kaat katrien kees koen lieke lotte luuk marieke marijke marloes maarten mees
nele niels noor pim rik roos ruben ruud sanne saskia sem senne sjoerd stijn teun thijs tijs tine veerle warre willem wim
wouter yannick
`,
  southAsian: `
aarti abhishek aditya adnan aishwarya ajay akash alok amna ananya aniket ankit anjali anuj anusha aparna archana arif
arvind ashwin asif ayesha balaji bhavna bilal bushra chetan chitra deepa deepika devendra dinesh divya farhan farzana
ganesh gaurav gayatri geeta harish hema hemant hina humaira irfan isha jatin junaid jyoti kamala kamran karthik kavita
kavya kiran kunal lakshmi lalitha madhuri mahesh manish manoj meena meera mehreen mohan mukesh nadeem naresh nasreen
naveed nazia neha nisha nitin padma pankaj paresh pooja pradeep prakash pranav prasad preeti radha rahul rajeev rajendra
rajiv rakesh ramesh ravindra rekha revathi ritu rizwan rohit rukhsana sachin saima salman sameer samina sana sandeep
sangeeta santosh sarita satish saurabh savitha shabnam shahid shailesh shalini shankar shazia shilpa shoaib shreya
shruti shyam sita smita sneha sonal srinivas subramanian sudhir sujata sumit sundar sunita suresh swati tahira tanvi
tariq tarun uday uma usha usman vandana varun venkat vidya vikas vinay vinod vivek waqar yogesh zahid zainab zubair
`,
  westAfrican: `
abimbola abiodun abdoulaye abena adaeze adama adeola adebola adewale adwoa afua aissatou akosua akua aliyu amadou
amaka aminata ayodele babajide binta bisi bukola chiamaka chibuike chinonso chioma damilola danjuma ebuka efua ekow
esi fatou femi folake funke funmilayo garba gbenga hadiza halima hauwa ibrahima ikenna kayode kelechi kemi kojo kunle
kwabena kwaku kwasi kweku mamadou mariama maryam moussa musa nafisa nkechi nnamdi ngozi obinna olamide olumide
oluwaseun oumar ousmane sani segun seun seydou souleymane temitope titilayo tolu tunde uchenna wale yaa yemi yetunde
`,
  centralEuropean: `
agata agnieszka aleksander alicja andrzej aniela antoni artur barbara bartek bartlomiej bartosz beata bogna bogumil
bozena cezary czeslaw damian danuta dariusz dawid dominika dorota edyta elzbieta ewa ewelina filip franciszek
gabriela grazyna grzegorz halina hanna henryk hubert iwona iza izabela jacek jadwiga jakub janina janusz jaroslaw
jerzy joanna jolanta julian julita justyna kacper kamil kamila karol karolina kasia katarzyna kazimierz kinga
krystyna krzysztof leszek lucja lukasz maciej magda magdalena malgorzata marcin marek mariusz marzena mateusz
michal mieczyslaw mikolaj milena miroslaw monika natalia norbert oliwia pawel piotr przemek przemyslaw radoslaw
rafal renata robert roman ryszard sebastian slawomir stanislaw stefan szymon tadeusz teresa tomasz urszula
wanda waldemar weronika wiktor wiktoria witold wladyslaw wojciech wojtek zbigniew zdzislaw zofia zuzanna zygmunt
 bohumil dusan frantisek jaroslav jiri ludmila lubomir miroslav ondrej pavel radek stanislav vaclav vlasta
zdenek zuzana
adam aniko agnes akos andras anett attila balazs balint bela bence csaba csilla dalma daniel david denes dora
 eniko erika erno erzsebet eszter ferenc gabor gergely gizella gyorgy gyula ibolya ildiko imre istvan janos
jozsef judit julianna kalman katalin klara kriszta krisztian krisztina laszlo lajos levente marton matyas melinda
miklos mihaly nandor noemi orsolya peter reka sandor szabolcs szilvia tamas tibor timea vilmos viktor zoltan zsofia
zsolt zsuzsa zsuzsanna ruta rasa egle ieva inga laima vilma
`,
  southernAfrican: `
anneke annemarie bongani buhle busisiwe chris dineo elize gerrit hanlie hendrik hennie jaco jacques jannie
johan johannes karabo kagiso katlego khanyisile lebo lebogang lerato lindiwe lwazi mandla marietjie mpho naledi
nandi nomvula nomsa nosipho palesa petrus pieter precious refilwe retha riaan rudi sibusiso sipho siyabonga
thabo thandeka thandiwe themba thulani tshepo tumelo wian wynand zanele zodwa zola zanele
`,
  easternEuropeanAndGreek: `
alexei alina anatoly andriy bohdan daria dmytro galina halyna irina iryna kateryna kostas larysa lyudmila mykola
oksana oleg olena oleksandr oleksiy olga petro roksolana serhiy svitlana taras tetiana valentyna vasyl viktoriya
volodymyr yulia yuliia yaroslav yevhen anastasios athanasios christos dimitra eleni georgios ioannis katerina
konstantinos maria nikos panagiotis sotiris spyros stavros vasiliki yiannis mihaela andreea bogdan cristian
ionut iulia mircea radu raluca valentin vlad
`,
  iberianItalian: `
adriana agustin alba alejandra alfonso alicia almudena alvaro amparo araceli aurora begona blanca carolina
catalina concepcion consuelo cristobal encarnacion esperanza esteban eva fernanda gonzalo guadalupe guillermo
ignacio ines inmaculada irene jaime javier jesus joaquin jordi josefa julio leticia lorena lucia macarena manuela
marcos mercedes montserrat nerea nieves nuria paloma pilar rocio rosario salvador santiago sergio soledad susana
teresa vicente xavier yolanda alessandro alessia andrea angelo antonella carla daniele davide elena enrico fabio
federica filippo franco gianluca giorgio giorgia ilaria lorenza luca marcello martina massimo michele mirko
nicolo paola pietro riccardo roberta salvatore sara silvia simona stefano tiziana valerio vittoria joao tiago
goncalo rui nuno duarte afonso beatriz ines leonor mariana rodrigo sofia
`,
  northAmerican: `
aaliyah alexis amari andre angel ashleigh ashlyn autumn bailey beau bobby brady brandi brayden brenna brett
bria brianna brittany brooke bryce caleb cameron carter cassidy chad chase cheyenne clay clayton cody cole
colton courtney dakota dalton damon darius darnell darryl deandre delaney deshawn desiree destiny devin
dewayne diamond dominique donovan dustin dwayne ebony elijah emmett garrett gavin hailey harley hudson hunter
imani jada jalen jamal jamar jamie jarrett jasmine jayden jaylen jenna jerome jesse jocelyn jordan josiah kayla
kaylee keisha kendall kendra keshawn kiara kyle lakisha lamar landon latasha latoya leroy levi logan luther
mackenzie madison makayla malik marcus marquis mckenna micah mikayla monique myles nia parker paige peyton
precious quentin raven reggie renee riley rodney ronnie shane shaniqua shawn shayla shelby sierra skylar
stacy tanisha tasha terrell tiana tiffany travis trent trinity troy tyree tyrone tyson wade whitney wyatt
xavier zion
`,
  moreIrishAndBritish: `
aine aoibheann bernie brid bridie cait caitlin caitriona ciaran colm dermot donncha eamonn eithne emer eoghan
fachtna fiachra finbar gearoid grainne iarla kasia kieran liadh mags maire mairtin maura mairin mcallister
meabh micheal muiris nollaig noreen odhran padraic pauric peadar proinsias riona ruairi sadhbh sile sinead
siobhan sorcha tomas treasa una aled alun bryn ceri dilys emrys eurig glenys gwilym gwyneth idris iestyn ifan
morwenna nesta tegan wyn ailsa alisdair callum euan fenella hamish iona isla kenna kirsteen morven moira
rhona seonaid shona
`,
  westAndEastAfricanMore: `
abosede adaeze adebisi adekunle adeyemi ademola adetokunbo adewunmi afolabi akin akinwale amaechi anuli ayo
ayobami ayomide babatunde bolaji chibueze chidinma chika chikodi chinwe chioma chukwuemeka chukwudi ebere
ebele emeka enitan ezinne folasade ifeanyi ifeoluwa ife ikechukwu jumoke kehinde kemisola kunle lanre
modupe nkem nneka nonso nwachukwu obiageli obioma ogechi olabisi oladele olawale oluchi olufemi olumide
olusegun oluwatobi oluwatobiloba oluwakemi onyeka opeyemi osagie simisola taiwo temi tobi tobiloba tochukwu
toyin uche ugochi yewande abebe abdi amina asha baraka faraji haile juma kamau kibet kipchoge makena mwangi
nafula njeri odhiambo otieno wanjiku wambui zawadi
`,
  southAsianMore: `
aarav abhay akhil amrita ananth anupam ashish bhavesh chandra chirag darshan dhruv gopal hari harpreet
hitesh jagdish jaspreet kamal kapil karan kishore lakshman manpreet mohit naveen neeraj nikhil parth pavan
prakash prem raghav rajat rajkumar ram rupinder sahil sanjeev shiv simran sridhar sukhwinder sushil tejas vijaya
venkatesh venkat vishal yash zubin
`,
  nordic: `
aase agnethe anette asbjorn birgit birgitte bjarne bodil dorthe espen frida gunnar gunhild hakon helle ingeborg
jens jesper jorgen kari kjell knut lars lasse lene liv mads mette mikkel morten nils ole pernille rasmus sigrid
signe soren steen stig tove trine ulla ulrik
`,
  turkishArabicPersian: `
ahmet ali arash ayse aylin burak can cem darius dariush deniz ebru elif emre farhad fatma hakan hasan huseyin
kemal leyla mehdi mustafa nasrin omer parisa reza sara serkan shirin yasemin zeynep abdallah amal basma dalia
hala hani jamila khadija latifa mariam mona nabil noor rania salma sami samira tarek walid yasmin youssef
`,
  more: `
teddy finley tommy arlo willow sienna elsie evie larry jerry lawrence willie randy nancy debra cheryl marilyn
beverly lori camila mateo matias nicolas leonardo emiliano felipe noura layla hussein hao jie xin hui seo-yeon
ji-ho min-jun do-yun ha-eun seo-jun ji-woo su-bin ye-jin
`,
  german: `
bernd christa dieter elke frauke gisela gudrun gunter hannelore heike heinz helga holger horst ingo joachim
jorg jurgen karin katja kerstin lutz manfred matthias monika rainer renate sabine sigrid silke torsten ulrich
ute uwe volker wolfgang
`,
  eastAndSouthEastAsian: `
agus aiko aina akiko anh aoi ayumi aziz budi daiki dewi dongwook duc emi eunji feng hafiz haoran haruka haruto hiroki
hiroshi huong hyejin hyun jiahao jiawei jiayi jihoon jiho jing jisoo jiwoo jiyeon junho junjie kaori kaiwen kazuki keiko
kenji kenta khanh lingling liang linh masato megumi meiling mariko minh minji minjun misaki ming mio nanami naoki naoko
ngoc noriko nurul peng phuong putri qiang quang riku rin rizal sakura satoshi seojun seoyeon shota siti sota soyeon
sungmin taehyun takeshi takumi tatsuya thanh thao thuy tomoko trang tuan xiaoli xiaoming xinyi yeji ying yoko yuko
yui yusuke yuting yuto yuxuan zhiwei zihan zixuan
`,
};

const GIVEN = new Set([NAMES, ...Object.values(MORE_NAMES)].join(" ").split(/\s+/).filter(Boolean));

/** Lower-cases and strips accents, so "José" and "Jose" are the same name. */
export function nameKey(word: string): string {
  // Most names are plain ASCII: no decomposition needed.
  if (/^[\x00-\x7f]*$/.test(word)) return word.toLowerCase();
  return word.normalize("NFD").replace(/\p{M}/gu, "").toLowerCase();
}

export function isGivenName(word: string): boolean {
  const key = nameKey(word);
  if (GIVEN.has(key)) return true;
  // "Jan-Willem", "Anne-Marie": a double given name starts with a given name.
  const dash = key.indexOf("-");
  return dash > 1 && GIVEN.has(key.slice(0, dash));
}

/**
 * Given names that are also everyday English words ("Will", "Grace", "Mark"): known names, but no sign
 * of a person where they stand alone.
 */
const EVERYDAY = new Set(
  `will mark bill grace rose may june april august hope joy faith rob sue pat dawn iris ivy holly ruby jade amber
  crystal summer autumn victor frank guy drew lee ray gene dean chase hunter mason page bob penny sandy nick art
  carol don jack eve lily violet heather olive pearl hazel fern jasmine poppy daisy sage brook river earl duke
  prince king max jean kay glen dale cliff wade miles rex ted bert gay sunny happy precious angel destiny raven
  diamond trinity sierra paige chad rich price baker jay long ash cole carter parker bailey hudson clay
  harley peyton dakota logan trent troy tyson levi zion cameron jordan morgan tanner lane ross grant rowan
  victoria florence georgia chelsea india madison sydney austin paris kerry clare milan can jan roman alba aurora jesus mercedes rosario salvador santiago sofia franco beau bobby
  cheyenne ebony marquis iona heinz`.split(/\s+/).filter(Boolean),
);

/** A known given name that is no everyday word: standing alone, it still names a person. */
export function isDistinctiveGivenName(word: string): boolean {
  return isGivenName(word) && !EVERYDAY.has(nameKey(word));
}
